/*
 * Shows employees as rows and the days of a week, month or year as columns, and lets the user
 * enter, remove, filter, export and print absences there. Read starts a cycle in which
 * DoBeforeOpenSQL loads calendars, totals and requests and makes a row for each valid master key,
 * AddNodeFromQuery places the absence records, and Read then adds hours, sums, sorts and restores
 * the focus. The period in fPeriod is shared by the SQL range, the day columns and the lookup of a
 * cell's day, so after a change of it the plan needs a Read before columns and records agree
 * again. Commands run through ExecutePopupmenuCommand, which collects a reread flag for
 * FinishCommand, while ToggleDay changes a single record in place. A second view over the same
 * model keeps the name and the totals visible beside the scrolling days.
 */
#include "wtabsenceplan.h"
#include "kl_hook.h"

#include "wtabsenceedit.h"
#include "wtabsencelist.h"
#include "wtabsencelistrules.h"
#include "wtaddfull.h"
#include "wtlistshared.h"
#include "wtstampsui.h"
#include "wtvacationaccountedit.h"

#include "guidkeys.h"
#include "kl_desktop.h"
#include "kl_exportdataset.h"
#include "kl_exportoptions.h"
#include "kl_formexportoptions.h"
#include "kl_funcsexport.h"
#include "kl_clock.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_notifier.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kl_treevisibility.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "kluserparams.h"
#include "modelsql.h"
#include "rightsfilters.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "wtabsences.h"
#include "wtemployments.h"
#include "wtentrylimits.h"
#include "wtholidaycalendars.h"
#include "wtvacationaccounts.h"
#include "wtvacationrequests.h"
#include "wtworkmodels.h"
#include "wtworktimetotals.h"
#include "wtdefaultdata.h"
#include "wtrights.h"
#include "wtworkflowrights.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <unordered_map>

namespace kl {

using enum absenceplan::TqvWTTreeAbsencesTeamPopupmenuCommand;

namespace {

// The constructor gives this to SetTreeGUID, and ExportToFile passes it on through TreeGUID() as
// the settings key of the export options. Another value would make the export look for its options
// under another key.
inline const QString kAbsencePlanTreeGuid = QStringLiteral("{6D3B7F1C-0A5E-4C92-8E41-3B9F2D7A6C15}");
// The data that the entries "Entfernen" and "< Alle >" carry, so that choosing nothing travels
// through the same commands as choosing a type.
inline const QString kNoneKey = QString::fromUtf16(kWTEmptyKey);

// A missing configuration counts as switched off. Callers combine this with the user's own option,
// since the setting of the system and the wish of the user must both allow requests.
bool requestsActive()
{
    const TSysConfiguration *config = KLSysConfiguration();
    return config && config->WTVacationRequestActive;
}

// Gives the first usable key of a semicolon list, trimmed. With K1 and K2 as valid keys, " ;abc;
// K1;K2" gives K1: the blank token and "abc" fail the key test. A list without a valid key gives
// an empty string, which callers take as "no employee".
QString firstKey(const QString &keys)
{
    for (const QString &token : keys.split(u';', Qt::SkipEmptyParts))
        if (KLIsGuidKeyText(token.trimmed()))
            return token.trimmed();
    return QString();
}

// The square of an absence type's colour, for its menu entry.
QIcon colourIcon(TColor color)
{
    // A type without a colour gets a null icon, so its menu entry stays without a square instead
    // of showing a misleading one.
    if (color == kWTNoColor)
        return QIcon();
    QPixmap pixmap(14, 14);
    pixmap.fill(KLColorFromStored(color));
    QPainter p(&pixmap);
    p.setPen(QColor(128, 128, 128));
    // An outline drawn with a one pixel pen covers one pixel more than its width and height, so 13
    // by 13 from the origin touches pixels 0 to 13 and frames the 14 pixel square exactly.
    p.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

// Sets the type on the day through the work-time routine. A vacation day
// that becomes another absence gives its day back: the routine recalculates
// the account only for a vacation type it writes.
QString setAbsenceType(const QString &user_nr, const QString &oldType, const QString &newType, TDateTime itemdate)
{
    // An empty key means that nothing was written. Callers change their day record only for a key
    // that is not empty.
    const QString key = SetAbsenceDay(user_nr, newType, QString(), itemdate);
    // Vacation changed to sickness is recalculated here. Sickness changed to vacation is not,
    // because there the routine itself writes a vacation type. Nothing is recalculated after a
    // failed write. The account year is the year of the day, so 31 December 2024 touches 2024 even
    // when the plan shows a week that ends in 2025.
    if (!key.isEmpty() && IsVacationAbsenceType(oldType) && !IsVacationAbsenceType(newType))
        RecalcVacationAccountOfYear(user_nr, YearOf(itemdate));
    return key;
}

} // namespace

// Both slots are filled from outside. With an empty command hook RequestCommandOf falls back to
// its own simple answer, and an empty dialog function takes away the matching right in
// CommandState, which keeps the command from being run.
KL_DEFINE_SLOT(WTAbsencePlanRequestCommandHook)

KL_DEFINE_SLOT(WTAbsencePlanRequestDialogs)

// ---- painting ----------------------------------------------------------------

// Day cells: the layers of the rules under the centred text, the focused day
// framed; the fixed columns as every list paints them.
class TWTAbsencePlanDelegate : public TKLTreeDelegate {
public:
    // One delegate object serves two views: the plan installs it and TFrozenColumns takes it over
    // through itemDelegate(). Data comes from the plan, but geometry, state and palette have to
    // come from the option of the view that paints.
    explicit TWTAbsencePlanDelegate(TqvWTTreeAbsencesTeam *plan) : TKLTreeDelegate(plan), m_plan(plan) {}

    // Splits on whether the column has a day record. Cells without one go to the base class; day
    // cells are drawn completely here, so selection and focus have to be drawn here as well.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_plan->NodeOfIndex(index);
        const PAbsenceTeamRec row = TqvWTTreeAbsencesTeam::Rec(node);
        // Null for the fixed columns and for a node without a record; both take the ordinary list
        // painting below.
        const TAbsenceDayRec *day =
            row ? WTAbsencePlanDayOfColumn(*row, m_plan->Period(), index.column()) : nullptr;
        if (!day) {
            // The option arrives const, so the alignment is changed on a copy. The name keeps its
            // own alignment and the totals are centred.
            QStyleOptionViewItem opt = option;
            if (index.column() != wapcUsername)
                opt.displayAlignment = Qt::AlignCenter;
            TKLTreeDelegate::paint(painter, opt, index);
            return;
        }
        const QRect r = option.rect;
        TWTAbsencePlanPaintInput in;
        in.mode = m_plan->ViewMode();
        in.showWeekends = m_plan->OptionsExt().contains(wtoeabtShowWeekends);
        in.showRequests = m_plan->OptionsExt().contains(wtoeabtShowVacationRequests) && requestsActive();
        in.today = Today();
        in.typeColor = [](const QString &type) { return TColor(GetAbsenceTypeColor(type)); };
        // The layers are blended one over the other in the order the rule returns them, so this
        // order decides which colour dominates. The text follows afterwards and lies over all of
        // them.
        for (const TWTAbsencePlanLayer &layer : WTAbsencePlanCellLayers(*day, in))
            BlendColorRect(*painter, r, layer.color, layer.alpha);
        const TWTAbsencePlanTextStyle style = WTAbsencePlanTextStyleOf(*day, requestsActive());
        QFont font = option.font;
        font.setStrikeOut(style.strikeOut);
        // One point smaller, but not below 5: 9 becomes 8 and 5.5 becomes 5. A font sized in
        // pixels reports -1 as its point size and therefore ends at 5 too.
        if (style.smaller)
            font.setPointSizeF(std::max(5.0, font.pointSizeF() - 1));
        const bool selectedRow = option.state & QStyle::State_Selected;
        QColor text = style.grey ? QColor(128, 128, 128) : option.palette.color(QPalette::Text);
        // Light grey text would vanish among the marks of a selected row, so it is darkened there
        // to the grey that the style uses.
        if (selectedRow && text == QColor(192, 192, 192))
            text = QColor(128, 128, 128);
        // The view goes on using this painter for the next cells; without save and restore they
        // would inherit the font and pen of this one.
        painter->save();
        painter->setFont(font);
        painter->setPen(text);
        painter->drawText(r, Qt::AlignCenter, m_plan->CellText(node, index.column()));
        // The focused day gets a full frame, inset by one pixel so that the two pixel pen stays
        // inside the cell. The other days of a selected row get only a line above and below, which
        // joins them into one band across the row.
        if (index == m_plan->currentIndex()) {
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
            painter->drawRect(r.adjusted(1, 1, -1, -1));
        } else if (selectedRow) {
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1));
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            painter->drawLine(r.topLeft(), r.topRight());
        }
        // The grid line at the right edge comes last, so it also crosses the lines of a selected
        // row and the days stay separated.
        painter->setPen(QColor(224, 224, 224));
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->restore();
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip)
            return TKLTreeDelegate::helpEvent(event, view, option, index);
        // The hint is built from the day record, not from an item role of the model. Returning
        // true reports the event as handled, so no tooltip of the base class follows.
        WTShowHint(event, view, m_plan->CellHint(m_plan->NodeOfIndex(index), index.column()));
        return true;
    }

private:
    TqvWTTreeAbsencesTeam *m_plan;
};

// The fixed columns (name and totals) stay in place while the days scroll
// sideways: a second view over the same model and selection lies over the
// plan's left edge and shows only them.
class TqvWTTreeAbsencesTeam::TFrozenColumns : public QTreeView {
public:
    // Needs the plan's model, selection model and delegate to exist already, because it copies
    // these pointers here. The plan is the parent widget and so owns this view.
    explicit TFrozenColumns(TqvWTTreeAbsencesTeam *plan) : QTreeView(plan), m_plan(plan)
    {
        // Model, selection and delegate are shared, not duplicated. A row selected in one view is
        // selected in the other, and column numbers mean the same in both.
        setModel(plan->model());
        setSelectionModel(plan->selectionModel());
        setItemDelegate(plan->itemDelegate());
        // The keyboard stays with the plan, whose moveCursor and keyPressEvent know the day
        // columns.
        setFocusPolicy(Qt::NoFocus);
        setRootIsDecorated(false);
        setUniformRowHeights(true);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The scroll bar values are copied from one view to the other, so both have to count in
        // the same unit, items or pixels. With different modes the rows would drift apart.
        setVerticalScrollMode(plan->verticalScrollMode());
        setFrameShape(QFrame::NoFrame);
        setStyleSheet(QStringLiteral("QTreeView { border: none; border-right: 1px solid #a0a0a0; }"));
        header()->setSectionsMovable(false);
        header()->setSectionsClickable(true);
        header()->setSortIndicatorShown(true);
        // A click on this header is handed to the plan. This view sorts nothing itself; Sync later
        // copies the sort indicator back.
        connect(header(), &QHeaderView::sectionClicked, plan, [plan](int column) { plan->HeaderClick(column); });
        // The two connections form a circle that ends by itself, because a scroll bar emits
        // valueChanged only when its value really changes.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, plan->verticalScrollBar(), &QScrollBar::setValue);
        connect(plan->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    }

    // The fixed columns as the plan has them, the rest hidden; the place at the left.
    void Sync()
    {
        // The model goes first: setModel gives a view a new selection model of its own, which
        // would undo a shared one that had been set before.
        if (model() != m_plan->model())
            setModel(m_plan->model());
        if (selectionModel() != m_plan->selectionModel())
            setSelectionModel(m_plan->selectionModel());
        int width = 0;
        const int columns = m_plan->ColumnCount();
        // Shows a column only if it is a fixed one that the plan shows too. Visible widths of 150,
        // 60 and 60 add up to 270, and the view becomes 271 wide, one pixel more for its border
        // line at the right.
        for (int c = 0; c < columns; ++c) {
            const bool shown = c < kWTAbsencePlanFirstDayColumn && m_plan->ColumnVisible(c);
            setColumnHidden(c, !shown);
            if (shown) {
                setColumnWidth(c, m_plan->ColumnWidth(c));
                width += m_plan->ColumnWidth(c);
            }
        }
        header()->setFixedHeight(m_plan->header()->height());
        header()->setSortIndicator(m_plan->SortColumn(), m_plan->SortDirection());
        const int frame = m_plan->frameWidth();
        // The view covers the plan's header as well, so the header height is added to that of the
        // viewport. It starts at the frame width, inside the plan's border.
        setGeometry(frame, frame, width + 1, m_plan->viewport()->height() + m_plan->header()->height());
        verticalScrollBar()->setValue(m_plan->verticalScrollBar()->value());
        // Stays hidden while no fixed column is visible, and also before the day columns exist,
        // when there is nothing to scroll sideways.
        setVisible(width > 0 && columns > kWTAbsencePlanFirstDayColumn);
        raise();
    }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        // The menu belongs to the plan, which has to know the clicked column. The number can be
        // handed over as it is because both views share the model.
        m_plan->PopupmenuColumn = columnAt(event->pos().x());
        if (QMenu *menu = m_plan->PopupMenu()) {
            menu->popup(event->globalPos());
            event->accept();
        }
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // The edit action works on the plan's focus. The shared selection model carries the
        // clicked cell over to the plan, and there the column decides what opens.
        QTreeView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
            m_plan->ExecuteActionEdit(QString());
    }
    // The plan scrolls and its scroll bar moves this view along, so both keep one wheel behaviour.
    void wheelEvent(QWheelEvent *event) override { QCoreApplication::sendEvent(m_plan->viewport(), event); }

private:
    TqvWTTreeAbsencesTeam *m_plan;
};

// A row holds a day record for every day of a year: a read of many rows
// takes the records of the rows it cleared again instead of allocating (and
// touching) all of that memory anew. A record goes back when its node goes.
class TqvWTTreeAbsencesTeam::TRecordPool : public std::enable_shared_from_this<TRecordPool> {
public:
    // The record the employee's row had before, when it is spare (its days
    // then hold his strings already), else any spare one, else a new one.
    std::shared_ptr<TAbsenceTeamRec> Take(const QString &user_nr)
    {
        // A spare record comes back with its old contents. The caller has to reset the fields and
        // days before it uses them, as RowFor does.
        TAbsenceTeamRec *rec = nullptr;
        if (auto own = m_spare.find(user_nr); own != m_spare.end()) {
            rec = own->second.release();
            m_spare.erase(own);
        } else if (!m_spare.empty()) {
            rec = m_spare.begin()->second.release();
            m_spare.erase(m_spare.begin());
        } else {
            rec = new TAbsenceTeamRec;
        }
        // The deleter returns the record to the pool instead of freeing it. It holds the pool
        // weakly, because nodes can outlive the plan's pointer to it; then lock() gives null and
        // the record is deleted. weak_from_this only works for a pool owned by a shared_ptr, which
        // make_shared in the plan's constructor provides.
        return std::shared_ptr<TAbsenceTeamRec>(rec, [pool = weak_from_this()](TAbsenceTeamRec *r) {
            const std::shared_ptr<TRecordPool> alive = pool.lock();
            if (alive && alive->m_spare.size() < kKept && !alive->m_spare.count(r->user_nr))
                alive->m_spare.emplace(r->user_nr, std::unique_ptr<TAbsenceTeamRec>(r));
            else
                delete r;
        });
    }

private:
    // Upper bound of spare records. Beyond it, or when the pool already has one for the same
    // employee, a returned record is deleted, so a single large read does not hold its memory for
    // good.
    static constexpr size_t kKept = 2000;
    std::unordered_map<QString, std::unique_ptr<TAbsenceTeamRec>> m_spare;
};

// ---- construction ------------------------------------------------------------

TqvWTTreeAbsencesTeam::TqvWTTreeAbsencesTeam(QWidget *parent)
    : TqvWTMasterList(parent), m_totals(std::make_unique<TWTWorktimeTotals>()),
      m_requests(std::make_unique<TWTVacationRequests>()), m_records(std::make_shared<TRecordPool>())
{
    // Puts the plan into a usable state without reading anything: default options, vacation as the
    // chosen type and the period around today. The columns follow in Initialize and the rows in
    // Read.
    SetTreeGUID(kAbsencePlanTreeGuid);
    SetObjectname(QString::fromUtf16(kWTAbsencePlanObjectname));
    SetDisplayDataWithoutMaster(false);
    fOptionsExt = WTAbsencePlanDefaultOptions();
    fChosenAbsencetype_nr = kWTAbsencetypeVacation.toString();
    const TDateParts today = DecodeDate(Today());
    // Sets month and year at once, so the period is computed for today in whatever view mode
    // fPeriod starts with.
    SetFilterYearAndMonth(today.year, today.month);
    WTSetVisibilityRights(*this, KLVisibilityRightsOf(klotAbsences));
    setItemDelegate(new TWTAbsencePlanDelegate(this));
    // Without tracking, mouseMoveEvent would only arrive while a button is held, and the hand
    // cursor of the edit mode would not appear.
    setMouseTracking(true);
    // Texts are computed from the records when a cell is asked for. A changed record therefore
    // needs only nodeChanged or a repaint, with no text to store again.
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) { return CellText(node, column); };
    // The dialogs are function members, so the owner can exchange them. An opener can also be
    // empty, which is why the commands test it before calling.
    AbsenceNewOpener = [](QWidget *owner, QString &key, const QString &user_nr, TDateTime date_from,
                          const QString &absencetype_nr) {
        return ShowAbsenceNew(owner, key, user_nr, date_from, 0, absencetype_nr);
    };
    AbsenceEditOpener = [](QWidget *owner, const QString &block) { return ShowAbsenceEdit(owner, block); };
    VacationAccountOpener = [](QWidget *owner, const QString &key) { return ShowVacationaccountEdit(owner, key); };
    TimestampOpener = [](QWidget *owner, QString &key, const QString &user_nr, TDateTime date) {
        return ShowWorktimestampAddFull(owner, key, user_nr, date);
    };
    AbsenceListOpener = [](QWidget *owner, const QString &user_nr, int year) {
        // the employee's absence days of the year, in a window of their own
        QDialog dialog(owner);
        dialog.setWindowTitle(QStringLiteral("Abwesenheiten %1 - %2").arg(year).arg(KLGetUsernameCached(user_nr)));
        auto *layout = new QVBoxLayout(&dialog);
        auto *toolbar = new QToolBar(&dialog);
        auto *list = new TqvWTTreeAbsencesList(&dialog);
        layout->addWidget(toolbar);
        layout->addWidget(list);
        list->SetToolbar(toolbar);
        list->SetViewMode(klablvmYear);
        list->SetColumnsAvailable({klalcDate, klalcAbsencename, klalcHalfDay});
        // The employee, the date mode and the year are set after Initialize and before Read, so
        // this read already runs with them.
        list->Initialize(0);
        list->SetMasterUser_nr(user_nr);
        list->SetFilterDate(klfdDateUserdefined);
        list->SetFilterYear(year);
        list->Read();
        dialog.resize(520, 480);
        // The dialog lives on the stack and blocks until it is closed. Layout, toolbar and list
        // are its children and are destroyed with it.
        dialog.exec();
    };
    // Comes after setItemDelegate above, because the frozen view copies the delegate in its
    // constructor; created earlier it would paint with a different one.
    m_frozen = new TFrozenColumns(this);
    m_frozen->hide();
    // The overlay has a width of its own, so each resized column has to be followed by a new
    // placement. Changes of the plan's size come in through resizeEvent.
    connect(Header(), &QHeaderView::sectionResized, this, [this] { PlaceFrozenColumns(); });
}

// Defined here because the unique_ptr members need their complete types at the point where they
// are destroyed.
TqvWTTreeAbsencesTeam::~TqvWTTreeAbsencesTeam() = default;

TqvKLCustomTree *TqvWTTreeAbsencesTeam::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeAbsencesTeam(parentcontrol);
}

// The one way from a node to its record. The pointer form of any_cast gives null instead of
// throwing, so a null node, a node without data and a node with other data all end in null. The
// pointer is borrowed and is good only while the node keeps its record.
PAbsenceTeamRec TqvWTTreeAbsencesTeam::Rec(const TVirtualNode *node)
{
    const auto *held = node ? std::any_cast<std::shared_ptr<TAbsenceTeamRec>>(&node->data) : nullptr;
    return held ? held->get() : nullptr;
}

// ---- properties ----------------------------------------------------------------

void TqvWTTreeAbsencesTeam::SetMasterWorkgroup_Nr(const QString &value)
{
    // A valid workgroup replaces the master employees with the members of the group. Any other
    // value is only stored and leaves fMasterUser_Nr as it was. Nothing is read here; the caller
    // decides when.
    fMasterWorkgroup_Nr = value;
    if (KLIsGuidKeyText(value) && IsGUIDSet(value))
        fMasterUser_Nr = GetWorkgroupUserList(value, false);
}

void TqvWTTreeAbsencesTeam::SetFilterYear(int year)
{
    // Recomputes the period in the current view mode. Columns and rows still show the old one
    // until the next Read.
    fPeriod = WTAbsencePlanPeriod(fPeriod.mode, year, fFilterMonth, fFilterWeek);
}

void TqvWTTreeAbsencesTeam::SetFilterMonth(int month)
{
    // The month is remembered in every mode but moves the period only in the month view. Setting 5
    // in the week view leaves the week alone, and a later change to the month view then shows May.
    fFilterMonth = month;
    if (fPeriod.mode == wtabtvmMonth)
        fPeriod = WTAbsencePlanPeriod(wtabtvmMonth, fPeriod.year, month, fFilterWeek);
}

void TqvWTTreeAbsencesTeam::SetFilterWeek(int week)
{
    // The counterpart for weeks: remembered always, applied at once only in the week view.
    fFilterWeek = week;
    if (fPeriod.mode == wtabtvmWeek)
        fPeriod = WTAbsencePlanPeriod(wtabtvmWeek, fPeriod.year, fFilterMonth, week);
}

// The period always follows the view mode: the day columns are the view's,
// a month range under the columns of a year would place every day wrongly.
void TqvWTTreeAbsencesTeam::SetFilterYearAndMonth(int year, int month)
{
    fFilterMonth = month;
    fPeriod = WTAbsencePlanPeriod(fPeriod.mode, year, month, fFilterWeek);
}

void TqvWTTreeAbsencesTeam::SetFilterYearAndWeek(int year, int week)
{
    fFilterWeek = week;
    fPeriod = WTAbsencePlanPeriod(fPeriod.mode, year, fFilterMonth, week);
}

void TqvWTTreeAbsencesTeam::SetViewMode(TqvWTTreeAbsencesTeamViewMode value)
{
    // Keeps the year and takes the remembered month and week. Going from March to the week view
    // with 7 as the remembered week shows week 7, not a week of March.
    fPeriod = WTAbsencePlanPeriod(value, fPeriod.year, fFilterMonth, fFilterWeek);
}

void TqvWTTreeAbsencesTeam::SetEditMode(TqvWTTreeAbsencesTeamEditMode value)
{
    fEditMode = value;
    // The status update brings the checked state of the edit button in line with the mode.
    DisplayStatus();
}

bool TqvWTTreeAbsencesTeam::RequestsShown() const
{
    return fOptionsExt.contains(wtoeabtShowVacationRequests) && requestsActive();
}

TWTAbsencePlanTextOptions TqvWTTreeAbsencesTeam::TextOptions() const
{
    // The values are assigned by position, requests first and hours second. A changed order of the
    // fields in the structure would swap them silently.
    return {RequestsShown(), fOptionsExt.contains(wtoeabtShowHours)};
}

// ---- rows ------------------------------------------------------------------------

QString TqvWTTreeAbsencesTeam::SelectedUser_Nr() const
{
    // Goes by the focused row, not by the selection. With several rows selected it is the one with
    // the focus, and without a row it is empty.
    const PAbsenceTeamRec rec = FocusedRow();
    return rec ? rec->user_nr : QString();
}

void TqvWTTreeAbsencesTeam::SetSelectedUser_Nr(const QString &user_nr)
{
    PVirtualNode node = FindRowNode(user_nr);
    if (node && node != FocusedNode()) {
        SetFocusedNode(node);
        SetSelected(node, true);
    }
    // Emitted also when the employee was not found or had the focus already, so a caller can rely
    // on listeners and toolbar being refreshed.
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

QString TqvWTTreeAbsencesTeam::SelectedAbsenceday_Nr() const
{
    const PAbsenceDayRec day = FocusedDay();
    return day ? day->absenceday_nr : QString();
}

PAbsenceDayRec TqvWTTreeAbsencesTeam::FocusedDay() const
{
    const PAbsenceTeamRec row = FocusedRow();
    // Null while the name or a total has the focus, even though a row is focused. Commands for a
    // day depend on this difference.
    return row ? WTAbsencePlanDayOfColumn(*row, fPeriod, FocusedColumn()) : nullptr;
}

PAbsenceTeamRec TqvWTTreeAbsencesTeam::FocusedRow() const
{
    // Only nodes of type ntabtAbsence count as employee rows; for other nodes the row commands see
    // no focus.
    const PAbsenceTeamRec rec = Rec(FocusedNode());
    return rec && rec->Nodetype == ntabtAbsence ? rec : nullptr;
}

QString TqvWTTreeAbsencesTeam::SelectedListUser_Nr() const
{
    // Uses the semicolon form that fMasterUser_Nr has too, so the result can serve as a master key
    // list.
    QStringList keys;
    for (PVirtualNode node : SelectedNodes())
        if (const PAbsenceTeamRec rec = Rec(node); rec && !rec->user_nr.isEmpty())
            keys << rec->user_nr;
    return keys.join(u';');
}

int TqvWTTreeAbsencesTeam::SelectedAbsenceEntryCount() const
{
    int n = 0;
    for (PVirtualNode node : SelectedNodes())
        if (const PAbsenceTeamRec rec = Rec(node); rec && rec->Nodetype == ntabtAbsence)
            ++n;
    return n;
}

int TqvWTTreeAbsencesTeam::EmployeeRowCount() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PAbsenceTeamRec rec = Rec(node); rec && !rec->user_nr.isEmpty())
            ++n;
    return n;
}

PVirtualNode TqvWTTreeAbsencesTeam::FindRowNode(const QString &user_nr) const
{
    // An empty key finds nothing, instead of matching some row that has no employee.
    if (user_nr.isEmpty())
        return nullptr;
    // Walks the top level row by row. That is fine for a single lookup; during a read RowFor uses
    // the map m_rowsByUser instead.
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
        if (const PAbsenceTeamRec rec = Rec(node); rec && KLSameKey(rec->user_nr, user_nr))
            return node;
    return nullptr;
}

PAbsenceTeamRec TqvWTTreeAbsencesTeam::FindByNr(const QString &user_nr) const
{
    return Rec(FindRowNode(user_nr));
}

bool TqvWTTreeAbsencesTeam::GetDragAndDropInfos(QString &user_nr, QString &absenceday_nr) const
{
    // One of the two keys is enough. A focused day without an absence gives the employee, an empty
    // day key and still true.
    user_nr = SelectedUser_Nr();
    absenceday_nr = SelectedAbsenceday_Nr();
    return !user_nr.isEmpty() || !absenceday_nr.isEmpty();
}

QString TqvWTTreeAbsencesTeam::CellText(const TVirtualNode *node, int column) const
{
    const PAbsenceTeamRec rec = Rec(node);
    return rec ? WTAbsencePlanCellText(*rec, fPeriod, column, TextOptions()) : QString();
}

QString TqvWTTreeAbsencesTeam::CellHint(const TVirtualNode *node, int column) const
{
    const PAbsenceTeamRec rec = Rec(node);
    return rec ? WTAbsencePlanHint(*rec, fPeriod, column) : QString();
}

QString TqvWTTreeAbsencesTeam::RowName(const QString &user_nr, const QString &username) const
{
    // The cached name wins because it can include the personnel number when that option is on. The
    // name from the query only fills in when the cache has none.
    const QString cached = KLGetUsernameCached(user_nr, false, fOptionsExt.contains(wtoeabtShowPersNumbers));
    return cached.isEmpty() ? username : cached;
}

PVirtualNode TqvWTTreeAbsencesTeam::RowFor(const QString &user_nr, const QString &username)
{
    // Returns the row of the employee and creates it if needed. Keys may differ in case between
    // sources, so the map works with upper case; otherwise one employee could get two rows.
    const QString upper = user_nr.toUpper();
    if (PVirtualNode known = m_rowsByUser.value(upper, nullptr))
        return known;
    // During a read the map knows each row made so far, so a miss means a new row and the search
    // through the tree is saved. Outside a read the map is empty and the tree has to be searched.
    PVirtualNode node = m_reading ? nullptr : FindRowNode(user_nr);
    if (!node) {
        node = AddNodeTextsOnDemand(nullptr, user_nr, ntabtAbsence);
        // The node owns the record from here on. Rec(node) finds it only after this assignment, so
        // the order of these two lines matters.
        node->data = m_records->Take(user_nr);
        TAbsenceTeamRec &rec = *Rec(node);
        rec.Nodetype = ntabtAbsence;
        rec.node = node;
        rec.nodeimageindex = -1;
        // the record of the employee's earlier row keeps its key: the day records share it
        if (rec.user_nr != user_nr)
            rec.user_nr = user_nr;
        rec.username = RowName(user_nr, username);
        // The record may come from the pool with the values of an earlier read, so number and sums
        // are set back explicitly.
        rec.persnr = 0;
        rec.rowsumvacation = rec.rowsumsick = 0;
        // every row knows its days, also one the read made for an absence
        m_employeeDays.DaysOf(user_nr, fPeriod.from, fPeriod.DayCount(), m_dayBuffer);
        // Fills the days from m_dayBuffer, which is reused from row to row, and attaches the
        // requests of the employee. Both m_employeeDays and m_requestIndex have to be built
        // before; DoBeforeOpenSQL does this ahead of its first RowFor.
        WTAbsencePlanInitDays(rec, fPeriod, m_dayBuffer, {RequestsShown(), &m_requestIndex});
    }
    // Recorded only during a read. Read clears the map at its end, so no entry can point to a node
    // that is deleted later.
    if (m_reading)
        m_rowsByUser.insert(upper, node);
    return node;
}

const TWTAbsencetypeRec &TqvWTTreeAbsencesTeam::TypeRec(const QString &absencetype_nr)
{
    // a read meets the same few types again and again
    if (m_lastType && absencetype_nr == m_lastTypeKey)
        return *m_lastType;
    // Each type is loaded once per read; the map is cleared in DoBeforeOpenSQL, so changed types
    // show after the next one.
    auto found = m_types.find(absencetype_nr);
    if (found == m_types.end()) {
        TWTAbsencetypeRec rec;
        GetAbsenceTypeRec(absencetype_nr, false, rec);
        // A type that cannot be loaded still gets its key, so the absence placed with it keeps the
        // reference to its type.
        if (rec.absencetype_nr.isEmpty())
            rec.absencetype_nr = absencetype_nr;
        found = m_types.emplace(absencetype_nr, std::move(rec)).first;
    }
    // Remembers the last hit for the shortcut at the top. The pointer leads into m_types and has
    // to be reset whenever that map is cleared, as DoBeforeOpenSQL does.
    m_lastTypeKey = absencetype_nr;
    m_lastType = &found->second;
    return found->second;
}

// ---- reading -------------------------------------------------------------------

bool TqvWTTreeAbsencesTeam::MasterKeySet() const
{
    return WTAbsenceMasterSet(fMasterUser_Nr);
}

QString TqvWTTreeAbsencesTeam::BuildSQL()
{
    // An empty day key asks for the whole period. The values travel in SQL_params beside the text,
    // so both have to come from the same call.
    const TWTAbsenceListSQL sql = PlanSQL(QString());
    SQL_params = sql.params;
    return sql.sql;
}

TWTAbsenceListSQL TqvWTTreeAbsencesTeam::PlanSQL(const QString &absenceday_nr) const
{
    // The plan reads what the absence list reads, by employee and day.
    TWTAbsenceListFilter f;
    // The filter is the same for a full read and for one absence day. A single day looked up by
    // AddAbsenceEntry is therefore subject to the same employees, period and type filter as the
    // rest of the plan.
    f.masterUser_nr = fMasterUser_Nr;
    f.dateFrom = fPeriod.from;
    f.dateTill = fPeriod.till;
    f.absencetype_nr = fFilterAbsencetype_Nr;
    f.category = fFilterAbsencetypeCategory;
    f.emptyWhenNoUserFilter = fOptionsExt.contains(wtoeabtEmptyWhenNoUserFilter);
    f.singleUser = KLIsSingleUser();
    // Records of one employee arrive together and by date. AddNodeFromQuery uses this to keep the
    // last row instead of looking it up for each record.
    f.groupBy = klgbalUser;
    f.sortColumn = walhDate;
    f.sortOrder = Qt::AscendingOrder;
    // whom the plan shows, as the absence list sees employees
    const TKLUserVisibilityInput v = UserVisibilityInput(IsGUIDSet(fMasterWorkgroup_Nr) ? fMasterWorkgroup_Nr : QString());
    return WTAbsenceListSQL(f, v, absenceday_nr);
}

void TqvWTTreeAbsencesTeam::DoBeforeOpenSQL()
{
    // Prepares what the rows need before the first record arrives. The order counts: employee
    // days, calendars, totals, requests and request index come first, and the rows that use them
    // last.
    TqvWTMasterList::DoBeforeOpenSQL();
    // Drops the field pointers of the previous query together with its last row, which this read
    // replaces.
    m_readCache = TReadCache{};
    m_types.clear();
    m_lastType = nullptr;
    m_rowsByUser.clear();
    // Built first, because the calendars below and the days in RowFor are asked from it. The loop
    // takes the years of both ends of the period: a week from 30 December 2024 to 5 January 2025
    // needs the holidays of 2024 and of 2025.
    m_employeeDays.Build();
    // the holidays of the period's years exist before a day is judged
    for (const QString &calendar : m_employeeDays.CalendarsOf(fMasterUser_Nr, fPeriod.from, fPeriod.till))
        for (int year : {YearOf(fPeriod.from), YearOf(fPeriod.till)})
            EnsureCalendarYear(calendar, year);
    // False when the plan is to stay empty for lack of an employee. Totals and requests are then
    // not read, which would otherwise cover more than the plan shows.
    const bool reads = MasterKeySet() || !fOptionsExt.contains(wtoeabtEmptyWhenNoUserFilter) || KLIsSingleUser();
    // Cleared in any case, also when nothing is read below; hours of the former period would
    // otherwise be put into the new rows.
    m_totals->Worktimetotals.clear();
    if (reads && fOptionsExt.contains(wtoeabtShowHours))
        m_totals->ReadFromDatabase(fMasterUser_Nr, fPeriod.from, fPeriod.till);
    m_requests->vacationrequests.clear();
    if (reads && RequestsShown())
        m_requests->ReadFromDatabase(fMasterUser_Nr, fPeriod.from, fPeriod.till);
    // Built even for an empty list, since RowFor passes the index to every new row and must not
    // meet entries of cleared requests.
    m_requestIndex.Build(*m_requests);
    // The approvers belong to the requests of the last read and may have changed with them.
    m_approvers.clear();
    // every master employee has a row, with or without absences
    BeginBulkLoad();
    for (const QString &token : fMasterUser_Nr.split(u';', Qt::SkipEmptyParts))
        if (const QString user = token.trimmed(); KLIsGuidKeyText(user))
            RowFor(user, QString());
    // Closes the bulk load begun above. The names were passed empty because there is no query
    // record yet, so RowName takes them from the cache.
    EndBulkLoad();
}

PVirtualNode TqvWTTreeAbsencesTeam::AddNodeFromQuery(TKLADQuery &q)
{
    TReadCache &c = m_readCache;
    // The fields are looked up by name once per query and then reused by pointer, which saves
    // seven name searches per record. The address of the query tells whether the pointers still
    // belong to it.
    if (c.query != &q) {
        c = TReadCache{};
        c.query = &q;
        for (const auto &[field, name] :
             {std::pair{&c.day, "absenceday_nr"}, {&c.user, "user_nr"}, {&c.date, "itemdate"},
              {&c.block, "absenceblock_nr"}, {&c.type, "absencetype_nr"}, {&c.hours, "hours"},
              {&c.name, "username"}})
            *field = &q.FieldByName(QString::fromLatin1(name));
    }
    // Keys are trimmed before they are compared or stored, so padding from the database cannot
    // split an employee into two rows.
    const QString user = c.user->AsString().trimmed();
    // the rows come by employee: the name is read for a new one only
    PVirtualNode node = c.lastRow && KLSameKey(user, c.lastUser) ? c.lastRow : RowFor(user, c.name->AsString());
    c.lastUser = user;
    c.lastRow = node;
    PAbsenceTeamRec row = Rec(node);
    TWTAbsencePlanRecord r;
    r.absenceday_nr = c.day->AsString().trimmed();
    r.absenceblock_nr = c.block->AsString().trimmed();
    r.absencetype_nr = c.type->AsString().trimmed();
    // a server that hands dates as text has them parsed once per read
    const QVariant raw = c.date->Value();
    if (raw.typeId() == QMetaType::QString) {
        const QString text = raw.toString();
        auto known = c.dates.constFind(text);
        if (known == c.dates.constEnd())
            known = c.dates.insert(text, c.date->AsDateTime());
        // For a date column delivered as text, the same text is converted once and then taken from
        // c.dates. In a plan of 100 employees one day can occur 100 times but is parsed a single
        // time.
        r.itemdate = *known;
    } else {
        r.itemdate = c.date->AsDateTime();
    }
    r.hours = c.hours->AsFloat();
    // The rule puts the record on its day in the row. Type data comes from TypeRec, so name,
    // shortcut and the like need no join in the query.
    WTAbsencePlanPlaceRecord(*row, fPeriod, r, TypeRec(r.absencetype_nr));
    if (FindOnAdd())
        Model()->nodeChanged(node);
    return node;
}

bool TqvWTTreeAbsencesTeam::Read(const QString &Guid_Nr)
{
    // Without a logged-in user there is nothing to read, and a read started from within a read is
    // refused, because both would share the same map, cache and sort column.
    if (KLCurrentUserNr().isEmpty() || m_reading)
        return false;
    const QString started = QStringLiteral("TqvWTTreeAbsencesTeam.read() - %1");
    WriteLogIfEnabled(started.arg(QStringLiteral("START")));
    QElapsedTimer timer;
    timer.start();
    if (!IsInitialized())
        Initialize(0);
    // The row to focus afterwards: the given key, else the employee focused now, else the first
    // master employee. It has to be fetched before the read replaces the nodes.
    QString key = Guid_Nr.isEmpty() ? SelectedUser_Nr() : Guid_Nr;
    if (key.isEmpty())
        key = firstKey(fMasterUser_Nr);
    // Remembered so that the focus returns to the same day column and not just to the same
    // employee.
    const int focusedColumn = FocusedColumn();
    // Set before UpdateDayColumns, which then leaves out its own summing and status update.
    m_reading = true;
    UpdateDayColumns();
    // the rows are sorted by their values after the read, not by their texts
    m_sortColumnDuringRead = SortColumn();
    // Sorting is switched off while rows come in. The column was saved only after
    // UpdateDayColumns, because that can rebuild the header and choose another sort column.
    SetSortColumn(-1);
    bool ok = false;
    try {
        ok = RunReadCycle(key);
    } catch (...) {
        // Undoes the three changes before the error travels on. If m_reading stayed true, each
        // later Read would return at its first check.
        m_reading = false;
        m_rowsByUser.clear();
        SetSortColumn(m_sortColumnDuringRead);
        throw;
    }
    // From here on the normal state is back: the map is empty and FindByNr below searches the
    // tree.
    m_reading = false;
    m_rowsByUser.clear();
    SetSortColumn(m_sortColumnDuringRead);
    // After a failed read, or without a master employee where one is needed, the sums are still
    // refreshed so that no old totals remain, but focus and sorting are left alone.
    if (!ok || !(MasterKeySet() || DisplayDataWithoutMaster())) {
        RecalcGroupSum();
        return false;
    }
    // the actual hours of the day totals, by employee and day
    for (const auto &total : m_totals->Worktimetotals)
        if (PAbsenceTeamRec row = FindByNr(total->user_nr))
            if (const int i = fPeriod.IndexOf(total->itemdate); i >= 0)
                row->Absences[i + 1].actualworkhours = total->actualhours;
    // Sums follow the hours just entered, and sorting follows the sums, because the vacation and
    // sickness columns sort by them. In the loop above IndexOf counts from 0 and Absences from 1:
    // the first day of the period has index 0 and lies in Absences[1].
    RecalcGroupSum();
    SortRows();
    if (!HasOption(klopDontSelectNodeAfterRead)) {
        PVirtualNode node = FindRowNode(key);
        // When the wanted employee has no row but the plan has just one, that one gets the focus.
        if (!node && RootNodeCount() == 1)
            node = GetFirst();
        if (node) {
            // Sets the current cell without touching the selection, so the day column survives;
            // SetSelected then selects the row. A former column of -1, meaning no focus, becomes
            // 0.
            selectionModel()->setCurrentIndex(IndexOfNode(node, std::max(0, focusedColumn)),
                                              QItemSelectionModel::NoUpdate);
            SetSelected(node, true);
            ScrollFocusedNodeIntoView(false);
        }
    }
    DisplayStatus();
    // Whole seconds by integer division: 1999 ms are logged as 1s.
    WriteLogIfEnabled(QStringLiteral("TqvWTTreeAbsencesTeam.read() - Dauer: %1s").arg(timer.elapsed() / 1000));
    WriteLogIfEnabled(started.arg(QStringLiteral("END")));
    return true;
}

PVirtualNode TqvWTTreeAbsencesTeam::AddAbsenceEntry(const QString &absenceday_nr, bool ReSort, bool SelectItem,
                                                    bool ClearSel)
{
    // Brings one absence day into the shown plan without a full read. The signal goes out before
    // the key is checked, so listeners hear it for an unusable key as well.
    Q_EMIT OnBeforeRead();
    if (!KLIsGuidKeyText(absenceday_nr))
        return nullptr;
    // The record may belong to an employee without a row yet. RowFor then creates one and needs
    // current employee days for it.
    m_employeeDays.Build();
    // The cache recognises its query by address. A new query object can lie where an old one was,
    // and the stale field pointers would then be taken for valid.
    m_readCache = TReadCache{};
    const TWTAbsenceListSQL sql = PlanSQL(absenceday_nr);
    PVirtualNode node = RereadRow(absenceday_nr, sql.sql, sql.params, false, ClearSel, false);
    if (ReSort)
        SortRows();
    RecalcGroupSum();
    // Selects by the key taken from the node, because the record and not the caller knows the
    // employee.
    if (SelectItem && node)
        SetSelectedUser_Nr(Rec(node)->user_nr);
    viewport()->update();
    return node;
}

void TqvWTTreeAbsencesTeam::RecalcGroupSum()
{
    // Recomputes the totals of every employee row from its day records, without the database. The
    // weekend option is passed along because it can affect what is counted.
    const bool weekends = fOptionsExt.contains(wtoeabtShowWeekends);
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
        if (const PAbsenceTeamRec rec = Rec(node); rec && rec->Nodetype == ntabtAbsence)
            WTAbsencePlanRecalcTotals(*rec, fPeriod, weekends);
    viewport()->update();
    // The totals are shown by the frozen view too, which has its own viewport to repaint. It does
    // not exist yet while the constructor runs.
    if (m_frozen)
        m_frozen->viewport()->update();
    Q_EMIT OnOnAfterRecalcGroupSum();
}

bool TqvWTTreeAbsencesTeam::HasFilter()
{
    // An empty string and the empty key both mean "no filter"; the menu entry "< Alle >" delivers
    // a key, the initial state a string.
    return !fFilterAbsencetype_Nr.isEmpty() && !IsGUIDEmpty(fFilterAbsencetype_Nr);
}

QString TqvWTTreeAbsencesTeam::GetFilterTextSimple()
{
    QString text;
    // Builds a text such as "[name] [period] [type key]". With several master employees only the
    // first is named. Without a name or group the text begins with the blank of the period part,
    // which trimmed() removes at the end.
    if (MasterKeySet())
        text = u'[' + KLGetUsernameCached(firstKey(fMasterUser_Nr)) + u']';
    else if (FVisibilitymode == klvmWorkgroup && !KLIsSingleUser())
        text = KLGetUserWorkgroupsText();
    text += QStringLiteral(" [") + WTAbsencePlanPeriodText(fPeriod) + u']';
    if (HasFilter())
        text += QStringLiteral(" [") + fFilterAbsencetype_Nr + u']';
    return text.trimmed();
}

void TqvWTTreeAbsencesTeam::SortRows()
{
    const int column = SortColumn();
    // Only the fixed columns have an order. A column of -1 means that nothing is sorted, and day
    // columns are left out because their cells hold no value to compare.
    if (column < 0 || column >= kWTAbsencePlanFirstDayColumn)
        return;
    WTSortTreeLevels(*this, SortDirection() == Qt::AscendingOrder, [column](const TVirtualNode *a, const TVirtualNode *b) {
        const PAbsenceTeamRec ra = Rec(a), rb = Rec(b);
        // Rows without a record compare as equal, so they do not disturb the order.
        return ra && rb ? WTAbsencePlanCompare(*ra, *rb, column) : 0;
    });
}

void TqvWTTreeAbsencesTeam::HeaderClick(int column)
{
    // Clicks on a day are ignored before the base class can take that day as the sort column.
    if (column >= kWTAbsencePlanFirstDayColumn)
        return;
    // The base class sets column and direction, SortRows applies them, and the placement copies
    // the new sort indicator into the frozen header, which is the one the user sees.
    TqvWTMasterList::HeaderClick(column);
    SortRows();
    PlaceFrozenColumns();
}

// All rows lie on the top level, so there is no expansion to save or restore.
void TqvWTTreeAbsencesTeam::SaveExpansionState(QStringList &) {}

void TqvWTTreeAbsencesTeam::RestoreExpansionState(const QStringList &) {}

bool TqvWTTreeAbsencesTeam::DeleteNodeByNr(const QString &user_nr)
{
    // Expects the key of an employee, not of an absence day. It removes the row from the view and
    // recomputes the sums; this method itself issues no database call.
    PVirtualNode node = FindRowNode(user_nr);
    if (!node)
        return false;
    DeleteNodeAndFocusNext(node, true);
    RecalcGroupSum();
    return true;
}

// ---- columns ---------------------------------------------------------------------

void TqvWTTreeAbsencesTeam::CreateHeader()
{
    // The old value is kept instead of simply setting false, because CreateHeader and
    // UpdateDayColumns call each other and the inner one must not end the state of the outer.
    const bool wasCreating = CreatingHeader;
    CreatingHeader = true;
    TqvWTMasterList::CreateHeader();
    // rows are selected whole, single day cells have the focus
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(false);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    Header()->setSectionsMovable(false);
    // The order of these three calls gives the columns their numbers, on which wapcUsername,
    // wapcVacation, wapcSick and the start of the day columns depend. The visibility set here for
    // the name is only provisional; UpdateDayColumns sets it by the option.
    AddColumn(QStringLiteral("Bezeichnung"), 150, 100, 1200, !MasterKeySet());
    AddColumn(QStringLiteral("Urlaub"), 60, 50, 80, true, Qt::AlignCenter);
    AddColumn(QStringLiteral("Krank"), 60, 50, 80, true, Qt::AlignCenter);
    // day columns are neither resized, clicked nor moved
    const int dayOptions = coEnabled | coParentBidiMode | coParentColor | coShowDropMark;
    const int width = fPeriod.mode == wtabtvmWeek ? 70 : 45;
    const int maxWidth = fPeriod.mode == wtabtvmWeek ? 120 : 70;
    for (int i = 0; i < fPeriod.DayCount(); ++i) {
        // The number is a placeholder caption, 1 for the first day. UpdateDayColumns replaces it
        // with the caption of the real date.
        const int c = AddColumn(QString::number(i + 1), width, width, maxWidth, true, Qt::AlignCenter, dayOptions);
        Header()->setSectionResizeMode(c, QHeaderView::Fixed);
    }
    // Has to be set before UpdateDayColumns at the end. That method compares it with the period
    // and would otherwise call CreateHeader again, without end.
    m_columnsMode = int(fPeriod.mode);
    // two lines for weekday and day (the base scales the height it keeps)
    HeaderHeight = CWF(fPeriod.mode == wtabtvmWeek ? 21 : 34);
    SetHeaderPixelHeight(HeaderHeight);
    // Starts with the first column the user can see, so the sort indicator is not on a hidden name
    // column.
    SetSortColumn(std::max(0, FirstVisibleColumn()));
    CreatingHeader = wasCreating;
    UpdateDayColumns();
}

void TqvWTTreeAbsencesTeam::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    // Day columns do not appear in the header menu: their visibility follows the period and the
    // weekend option, and a manual choice would be overwritten at the next update.
    if (column >= kWTAbsencePlanFirstDayColumn)
        cmd = apHidden;
}

void TqvWTTreeAbsencesTeam::UpdateDayColumns()
{
    if (!IsInitialized())
        return;
    // Columns are rebuilt only when mode or number of days differ. The mode is compared separately
    // because widths and header height depend on it. CreateHeader calls back into this method, so
    // the return skips nothing.
    if (m_columnsMode != int(fPeriod.mode) || ColumnCount() != kWTAbsencePlanFirstDayColumn + fPeriod.DayCount()) {
        CreateHeader();
        return;
    }
    const bool wasCreating = CreatingHeader;
    CreatingHeader = true;
    const bool weekends = fOptionsExt.contains(wtoeabtShowWeekends);
    // a header column changed is a header repainted: only what differs is set
    for (int i = 0; i < fPeriod.DayCount(); ++i) {
        const TWTAbsencePlanDayColumn day = WTAbsencePlanDayColumnOf(fPeriod, i, weekends);
        const int c = kWTAbsencePlanFirstDayColumn + i;
        // An empty caption leaves the present one in place.
        if (!day.caption.isEmpty() && ColumnCaption(c) != day.caption)
            SetColumnCaption(c, day.caption);
        if (ColumnWidth(c) != day.width)
            SetColumnWidth(c, day.width);
        if (ColumnVisible(c) != day.visible)
            SetColumnVisible(c, day.visible);
    }
    // The name column follows its option and not the rule for days, so it is handled outside the
    // loop.
    if (ColumnVisible(wapcUsername) != fOptionsExt.contains(wtoeabtShowUsername))
        SetColumnVisible(wapcUsername, fOptionsExt.contains(wtoeabtShowUsername));
    CreatingHeader = wasCreating;
    // Has to follow the changes above, since the overlay copies widths and visibility from the
    // plan.
    PlaceFrozenColumns();
    // a read sums and shows the status itself
    if (m_reading)
        return;
    RecalcGroupSum();
    DisplayStatus();
}

void TqvWTTreeAbsencesTeam::PlaceFrozenColumns()
{
    // Callable at any time: before initialisation, and in the constructor before m_frozen is set,
    // it does nothing.
    if (m_frozen && IsInitialized())
        m_frozen->Sync();
}

void TqvWTTreeAbsencesTeam::resizeEvent(QResizeEvent *event)
{
    TqvWTMasterList::resizeEvent(event);
    PlaceFrozenColumns();
}

void TqvWTTreeAbsencesTeam::scrollContentsBy(int dx, int dy)
{
    TqvWTMasterList::scrollContentsBy(dx, dy);
    // Sideways scrolling needs no action, as the overlay is meant to stand still. Only a vertical
    // move is copied, so the rows stay level.
    if (m_frozen && dy != 0)
        m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

// ---- editing days ------------------------------------------------------------------

bool TqvWTTreeAbsencesTeam::ToggleDay(PVirtualNode node, int column)
{
    // Sets the chosen type on the day or takes it away. The facts are collected here,
    // WTAbsencePlanToggleDecision decides, and this method then shows the message and writes. The
    // result tells whether the day really changed.
    const PAbsenceTeamRec row = Rec(node);
    TAbsenceDayRec *day = row && row->Nodetype == ntabtAbsence ? WTAbsencePlanDayOfColumn(*row, fPeriod, column)
                                                               : nullptr;
    if (!day)
        return false;
    TWTAbsencePlanToggleInput in;
    in.readOnly = ReadOnly();
    in.rightCreate = WTHasRight(kWTRightCreateAbsence);
    in.rightEdit = WTHasRight(kWTRightEditAbsence);
    in.rightDelete = WTHasRight(kWTRightDeleteAbsence);
    in.chosenType = fChosenAbsencetype_nr;
    in.username = row->username;
    in.day = day;
    // Employment, work model and date limits are looked up only when the day has a date and the
    // user may write. Otherwise the fields keep their defaults and the decision rests on the other
    // inputs.
    if (day->itemdate != 0 && !in.readOnly && (in.rightCreate || in.rightEdit)) {
        const TWTEmployment *e = gEmployments ? gEmployments->FindEmploymentByUserNr(row->user_nr, day->itemdate)
                                              : nullptr;
        in.employment = e != nullptr;
        in.weekModel = e && GetEmploymentWorkmodelWeek(e, day->itemdate);
        in.dateAllowed = IsTimeEditDateAllowed(day->itemdate);
        in.rangeMessage = GetTimeEditRangeMessage(day->itemdate);
    }
    const TWTAbsencePlanToggle decision = WTAbsencePlanToggleDecision(in);
    // Shown before the action is looked at, so a refusal explains itself and a permitted change
    // can carry a note as well.
    if (!decision.message.isEmpty())
        WTStampsUi().showInfo(window(), decision.message, decision.caption);
    if (decision.action == TWTAbsencePlanToggleAction::None)
        return false;
    KLModelWaitCursor wait;
    bool changed = false;
    if (decision.action == TWTAbsencePlanToggleAction::Set) {
        // The database is written first. The record in the row changes only after success, so the
        // plan does not show an absence that was not stored.
        const QString key = setAbsenceType(row->user_nr, day->absencetype_nr, fChosenAbsencetype_nr, day->itemdate);
        if (!key.isEmpty()) {
            WTAbsencePlanSetDayType(*day, key, TypeRec(fChosenAbsencetype_nr), false);
            changed = true;
        }
    } else if (DeleteAbsenceDay(day->absenceday_nr)) {
        // Clears the day with an empty key and an empty type. The last argument passes on whether
        // hours are shown, as the freed cell may then have them as its text.
        WTAbsencePlanSetDayType(*day, QString(), TWTAbsencetypeRec{}, fOptionsExt.contains(wtoeabtShowHours));
        changed = true;
    }
    if (changed) {
        // the day and the totals change in place: no re-read, no broadcast
        WTAbsencePlanRecalcTotals(*row, fPeriod, fOptionsExt.contains(wtoeabtShowWeekends));
        // The in-place change needs its own notice: the model repaints the row, and the signal
        // after it tells listeners of the new sums.
        Model()->nodeChanged(node);
        Q_EMIT OnOnAfterRecalcGroupSum();
    }
    return changed;
}

bool TqvWTTreeAbsencesTeam::SetAbsencetypeForSelection(const QString &absencetype_nr)
{
    // The type goes to a single day, the focused column, in every selected row. With the focus on
    // the name or a total there is no day, and nothing happens.
    const int column = FocusedColumn();
    if (column < kWTAbsencePlanFirstDayColumn || !KLModelKeysUsable({absencetype_nr}))
        return false;
    KLModelWaitCursor wait;
    std::vector<PVirtualNode> nodes = SelectedNodes();
    // With an empty selection the focused row alone is used.
    if (nodes.empty() && FocusedNode())
        nodes.push_back(FocusedNode());
    // A key that is not set means removal, so the menu entry "Entfernen" needs no command of its
    // own.
    const bool removing = !IsGUIDSet(absencetype_nr);
    const TWTAbsencetypeRec newType = removing ? TWTAbsencetypeRec{} : TypeRec(absencetype_nr);

    // The last type the user agreed to overwrite. It goes into the rule for each row, which can
    // then do without asking the same question again.
    QString confirmed;
    bool result = false;
    for (PVirtualNode node : nodes) {
        const PAbsenceTeamRec row = Rec(node);
        TAbsenceDayRec *day = row ? WTAbsencePlanDayOfColumn(*row, fPeriod, column) : nullptr;
        if (!day)
            continue;
        // The rule compares the day with the wanted type and says whether to write, to ask or to
        // leave the row out. It comes before the employment check, so skipped rows cause no
        // messages.
        const TWTAbsencePlanSetStep step = WTAbsencePlanSetTypeStep(*day, absencetype_nr, confirmed);
        if (step == TWTAbsencePlanSetStep::Skip)
            continue;
        // the check's other findings are told and do not stop the row
        if (CheckEmploymentForStamp(row->user_nr, true, day->itemdate) == wtecNoEmployment)
            continue;
        if (step == TWTAbsencePlanSetStep::Ask) {
            if (!WTStampsUi().askYesNo(window(),
                                       WTAbsencePlanOverwriteQuestion(day->itemdate, GetAbsenceTypeName(day->absencetype_nr),
                                                                      newType.absencetypename),
                                       QString::fromUtf16(kWTAbsencePlanOverwriteCaption), QStringLiteral("icoQuestion"),
                                       QString::fromUtf16(kWTAbsencePlanOverwriteKey)))
                continue;
            // Set only after a yes. A no skips just this row, and the loop continues with the next
            // employee.
            confirmed = day->absencetype_nr;
        }
        // the rights count when the row is written
        if (removing ? !WTHasRight(kWTRightDeleteAbsence)
                     : !(WTHasRight(kWTRightCreateAbsence) || WTHasRight(kWTRightEditAbsence))) {
            // A missing right is logged and not shown, so a long selection does not produce a
            // message per row.
            WriteLog(QStringLiteral("Abwesenheitsplan: keine Berechtigung für %1").arg(row->user_nr));
            continue;
        }
        if (removing) {
            // the day goes through the routine that gives a vacation day back to its account
            if (!day->absenceday_nr.isEmpty() && DeleteAbsenceDay(day->absenceday_nr)) {
                WTAbsencePlanSetDayType(*day, QString(), TWTAbsencetypeRec{}, fOptionsExt.contains(wtoeabtShowHours));
                result = true;
            }
        } else if (const QString key = setAbsenceType(row->user_nr, day->absencetype_nr, absencetype_nr, day->itemdate);
                   !key.isEmpty()) {
            WTAbsencePlanSetDayType(*day, key, newType, false);
            result = true;
        }
        // Reached only by rows for which writing was tried; skipped rows left the loop earlier.
        Model()->nodeChanged(node);
    }
    // The sums are made once after the loop, not per row, and only when something was written.
    if (result)
        RecalcGroupSum();
    viewport()->update();
    return result;
}

// ---- commands ------------------------------------------------------------------------

const TWTVacationRequest *TqvWTTreeAbsencesTeam::FocusedRequest() const
{
    // Finds the request by the key noted in the day. The pointer leads into m_requests and becomes
    // invalid with the next DoBeforeOpenSQL.
    const PAbsenceDayRec day = FocusedDay();
    if (!day || !day->isvacationrequest)
        return nullptr;
    for (const auto &r : m_requests->vacationrequests)
        if (KLSameKey(r->vacationrequest_nr, day->vacationrequest_nr))
            return r.get();
    return nullptr;
}

TWTAbsencePlanRequestCommand TqvWTTreeAbsencesTeam::RequestCommandOf(int command) const
{
    const TWTVacationRequest *request = FocusedRequest();
    // Without a request under the focus the default answer is returned, with no decision offered.
    if (!request)
        return {};
    // A registered hook decides alone. It gets state, applicant, supervisors and approver as a
    // copy, so it needs no access to the plan.
    if (const TWTAbsencePlanRequestCommandHook &hook = WTAbsencePlanRequestCommandHook()) {
        TWTAbsencePlanRequestQuery q;
        q.command = command;
        q.vacationrequest_nr = request->vacationrequest_nr;
        q.state = int(request->approvementstate);
        q.user_nr = request->user_nr;
        q.supervisor_nr = request->supervisor_nr;
        q.supervisor2_nr = request->supervisor2_nr;
        q.approver_nr = ApproverOf(request->vacationrequest_nr);
        return hook(q);
    }
    // until the request workflow answers: the decisions show for an open
    // request to whoever may approve, and none can be used
    TWTAbsencePlanRequestCommand c;
    c.visible = command != pmcabtVacationrequestRetract &&
                (request->approvementstate == wtasRequested || request->approvementstate == wtasFeedbackRequired) &&
                WTHasRight(kWTRightVacationRequestApprove);
    return c;
}

QString TqvWTTreeAbsencesTeam::ApproverOf(const QString &vacationrequest_nr) const
{
    // Asked once per request and read. An empty answer is kept too, so a request without an
    // approver does not cause a new query with every menu or status update.
    const QString key = vacationrequest_nr.toUpper();
    if (auto known = m_approvers.constFind(key); known != m_approvers.constEnd())
        return *known;
    const QString approver = WTAbsencePlanRequestApprover(vacationrequest_nr);
    m_approvers.insert(key, approver);
    return approver;
}

TWTAbsencePlanCommandState TqvWTTreeAbsencesTeam::CommandState(const QString &guid_nr) const
{
    TWTAbsencePlanCommandState s;
    // Gathers in one snapshot what the rules for enabled and visible need. The base part comes
    // first, because the lines after it work on fields such as hiddenButtons that it fills.
    ReadMasterCommandState(s, {kWTRightCreateAbsence, kWTRightEditAbsence, kWTRightDeleteAbsence, kWTRightViewAbsence},
                           guid_nr);
    s.options = fOptionsExt;
    // the user's toolbar choice hides buttons, never the entries of the menus
    const std::vector<int> offered = WTAbsencePlanOfferedCommands(s);
    // Keeps only those hidden buttons whose commands the plan offers at all; entries for other
    // commands are dropped from the list.
    std::erase_if(s.hiddenButtons,
                  [&offered](int c) { return std::find(offered.begin(), offered.end(), c) == offered.end(); });
    // A request command needs the right and a registered dialog. Without the dialog the right
    // counts as missing, so the empty function is not called.
    s.rightCreateRequest = WTHasRight(kWTRightCreateVacationRequest) && WTAbsencePlanRequestDialogs().newRequest;
    s.rightViewRequest = WTHasRight(kWTRightViewVacationRequest) && WTAbsencePlanRequestDialogs().editRequest;
    s.rightApproveRequest = WTHasRight(kWTRightVacationRequestApprove);
    s.rightViewVacationAccount = WTHasRight(kWTRightViewVacationAccount);
    s.rightViewUser = WTHasRight(kWTRightViewUser);
    s.rightCreateDaytotal = WTHasRight(kWTRightCreateDaytotal);
    s.masterSet = MasterKeySet();
    s.displayWithoutMaster = DisplayDataWithoutMaster();
    const PAbsenceTeamRec row = FocusedRow();
    s.focusedRow = row != nullptr;
    s.focusedUser = row && !row->user_nr.isEmpty();
    s.employeeRows = EmployeeRowCount();
    s.singleUser = KLIsSingleUser();
    s.editMode = fEditMode == wtemOn;
    s.requestsActive = requestsActive();
    s.options = fOptionsExt;
    // Filled only with the focus on a day. Otherwise these fields keep their defaults, and day
    // commands find no date, block or request.
    if (const PAbsenceDayRec day = FocusedDay()) {
        s.dayCell = true;
        s.dayHasDate = day->itemdate != 0;
        s.dayHasBlock = IsGUIDSet(day->absenceblock_nr);
        // A half holiday does not count as full, so an absence can still be entered for its other
        // half.
        s.dayFullHoliday = day->isholiday && !day->isholidayhalfday;
        s.dayHasRequest = day->isvacationrequest && RequestsShown();
        s.requestState = day->vacationrequestapprovementstate;
        // Slot 0 belongs to Approve and the last one to Retract. This relies on the decision
        // commands having consecutive numbers from the first to the last; a command inserted
        // between them would shift the slots.
        if (s.dayHasRequest)
            for (int c = pmcabtVacationrequestApprove; c <= pmcabtVacationrequestRetract; ++c)
                s.requestCommands[c - pmcabtVacationrequestApprove] = RequestCommandOf(c);
    }
    return s;
}

bool TqvWTTreeAbsencesTeam::CheckEnabled(int command, const QString &guid_nr) const
{
    // Each call builds the whole state anew. Code that asks for many commands, like PopupmenuPopup
    // and DisplayStatus, therefore takes one CommandState and asks the rules directly.
    const TWTAbsencePlanCommandState s = CommandState(guid_nr);
    // Answered here, because it depends on AbsenceListOpener, a member that the rule functions do
    // not see.
    if (command == pmcabtOpenAbsenceList)
        return s.treeEnabled && s.focusedUser && s.rightView && AbsenceListOpener;
    return WTAbsencePlanCheckEnabled(s, command);
}

bool TqvWTTreeAbsencesTeam::CheckVisible(int command, const QString &guid_nr) const
{
    const TWTAbsencePlanCommandState s = CommandState(guid_nr);
    // Visible without a focused employee, but enabled only with one.
    if (command == pmcabtOpenAbsenceList)
        return s.rightView && AbsenceListOpener;
    return WTAbsencePlanCheckVisible(s, command);
}

void TqvWTTreeAbsencesTeam::RunRequestDecision(int command, bool &reread)
{
    const TWTVacationRequest *request = FocusedRequest();
    const PAbsenceTeamRec row = FocusedRow();
    if (!request || !row)
        return;
    // The key is copied, because request points into m_requests and a read while a dialog is open
    // would clear that list.
    const QString key = request->vacationrequest_nr;
    QString comment;
    switch (command) {
    case pmcabtVacationrequestApprove:
        if (WTStampsUi().askYesNo(window(),
                                  QStringLiteral("Wollen Sie den Urlaubsantrag von \"%1\" genehmigen?").arg(row->username),
                                  QStringLiteral("Urlaubsantrag genehmigen"), QStringLiteral("icoQuestion"),
                                  QStringLiteral("{C2597D6B-FCC7-4385-BA87-7E56ED0AAB02}")))
            reread = ApproveVacationRequest(this, key, Now());
        break;
    case pmcabtVacationrequestReject:
        if (InputTextDialog(window(), QStringLiteral("Urlaubsantrag ablehnen"), QStringLiteral("Bemerkung:"), comment))
            reread = RejectVacationRequest(this, key, comment, Now());
        break;
    case pmcabtVacationrequestFeedbackRequired:
        if (InputTextDialog(window(), QStringLiteral("Rücksprache zu Antrag"), QStringLiteral("Bemerkung:"), comment))
            reread = SetVacationRequestFeedbackRequired(this, key, comment);
        break;
    case pmcabtVacationrequestRetract: {
        // The text of the present state is fetched before the question, which quotes it in message
        // and caption.
        const QString state = GetVacationRequestStateText(int(request->approvementstate));
        if (WTStampsUi().askYesNo(window(), QStringLiteral("Wollen Sie den Antragsstatus \"%1\" zurücknehmen?").arg(state),
                                  u'"' + state + QStringLiteral("\" Zurücknehmen"), QStringLiteral("icoQuestion"),
                                  QStringLiteral("{BD4B59EA-06B3-4D89-8E44-F2ABBC99640F}")))
            reread = ResetVacationRequest(this, key);
        break;
    }
    default: break;
    }
}

void TqvWTTreeAbsencesTeam::GotoToday()
{
    const TDateTime today = Today();
    const TDateParts parts = DecodeDate(today);
    // Month and week go back to 1, and then the mode in use sets its own value. A later change of
    // view therefore does not return to a month or week chosen earlier.
    fFilterWeek = 1;
    fFilterMonth = 1;
    switch (fPeriod.mode) {
    case wtabtvmWeek: {
        int year = 0, week = 0;
        // The year comes with the week, because near New Year it can differ from the calendar
        // year: 30 December 2024 lies in ISO week 1 of 2025.
        WTAbsencePlanWeekOf(today, year, week);
        SetFilterYearAndWeek(year, week);
        break;
    }
    case wtabtvmMonth: SetFilterYearAndMonth(parts.year, parts.month); break;
    case wtabtvmYear:
        fPeriod = WTAbsencePlanPeriod(wtabtvmYear, parts.year, 1, 1);
        break;
    }
    // The signal goes out after the period has changed and before the read, so date controls can
    // follow first.
    Q_EMIT OnFilterDateChanged();
    const QString user = SelectedUser_Nr();
    Read(user);
    // the first row that has today gets the focus on today's column
    const int index = fPeriod.IndexOf(today);
    // Negative when today is not in the period; then the focus set by Read stays.
    if (index < 0)
        return;
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
        if (const PAbsenceTeamRec rec = Rec(node); rec && rec->Absences[index + 1].itemdate == today) {
            // For 10 March in the month view the index is 9: the record is Absences[10] and the
            // column is the first day column plus 9. ClearAndSelect with Rows leaves just this row
            // selected.
            selectionModel()->setCurrentIndex(IndexOfNode(node, kWTAbsencePlanFirstDayColumn + index),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollTo(currentIndex());
            break;
        }
}

void TqvWTTreeAbsencesTeam::ExecutePopupmenuCommand(int command, const QString &, QString &result, const QString &data)
{
    // the commands act on the focused employee
    QString key = SelectedUser_Nr();
    // Base class or host may handle the command first and can change the key, since it is passed
    // by reference.
    if (HandledBeforeExecute(command, key, result))
        return;
    bool reread = false;
    // Day and row point into the records of the nodes. Cases that read the plan anew can replace
    // those records, so after the switch only key, command and reread are used.
    const PAbsenceDayRec day = FocusedDay();
    const PAbsenceTeamRec row = FocusedRow();
    // Without a usable focus the defaults are today and the current user, so a new request or sick
    // note can also be started from an empty plan.
    const TDateTime date = day && day->itemdate != 0 ? day->itemdate : Today();
    const QString user = row ? row->user_nr : KLCurrentUserNr();
    // the rights and the state are asked again when the command runs
    const bool enabled = CheckEnabled(command, key);
    const auto dropdown = [this](QToolBar *bar, int tag) {
        if (TToolbuttonExtended *b = GetToolbuttonByTag(bar, tag))
            b->showMenu();
    };
    // Flips an option and asks for a read. Repainting would not do: hours and requests are loaded
    // only while their option is on, and names with personnel numbers are fixed when a row is
    // made.
    const auto toggle = [this, &reread](TqvWTTreeAbsencesTeamOptionExt option) {
        if (fOptionsExt.contains(option))
            fOptionsExt.exclude(option);
        else
            fOptionsExt.include(option);
        reread = true;
    };
    switch (command) {
    case pmcabtNewBlock: ExecuteActionNew(key); break;
    case pmcabtEditBlock:
        // The block is checked again beside the enabled state, because day can be null here and
        // the opener can be empty.
        if (enabled && day && IsGUIDSet(day->absenceblock_nr) && AbsenceEditOpener)
            reread = AbsenceEditOpener(window(), day->absenceblock_nr);
        break;
    case pmcabtDeleteBlock:
        if (enabled && day && IsGUIDSet(day->absenceblock_nr) &&
            WTStampsUi().askYesNo(window(), QStringLiteral("Wollen Sie den Abwesenheitsblock wirklich löschen?"),
                                  QStringLiteral("Abwesenheitsblock löschen"), QStringLiteral("icoDelete"), QString()))
            reread = DeleteAbsenceDaysOfBlock(day->absenceblock_nr);
        break;
    case pmcabtNewOpenPopupmenu: dropdown(Toolbar(), pmcabtNewOpenPopupmenu); break;
    case pmcabtNewTimestamp:
        // Makes its own checks of right, date and read-only state instead of using the enabled
        // value, in line with the conditions under which the context menu shows the entry.
        if (row && day && day->itemdate != 0 && WTHasRight(kWTRightCreateDaytotal) && !ReadOnly() && TimestampOpener) {
            QString total;
            reread = TimestampOpener(window(), total, row->user_nr, day->itemdate);
        }
        break;
    case pmcabtNewVacationrequest:
        if (enabled) {
            QString request;
            reread = WTAbsencePlanRequestDialogs().newRequest(window(), request, user, date);
        }
        break;
    case pmcabtNewSickNote:
    case pmcabtNewVacationblock:
        if (enabled && AbsenceNewOpener) {
            QString block;
            reread = AbsenceNewOpener(window(), block, user, date,
                                      command == pmcabtNewSickNote ? QString::fromUtf16(kWTAbsencetypeSick)
                                                                   : kWTAbsencetypeVacation.toString());
        }
        break;
    case pmcabtPrint: ExecuteActionPrint(key, data); break;
    case pmcabtRefresh:
        // Without a master employee no key is handed on, so the refresh is not bound to the
        // focused employee.
        if (!MasterKeySet())
            key.clear();
        reread = true;
        break;
    case pmcabtExportToExcel:
        if (enabled) {
            QString file;
            // Opened only if the export succeeded and produced a file name; a cancelled option
            // dialog gives false.
            if (ExportToFile(exExcel, file, false) && !file.isEmpty())
                CurrentDesktopHost()->openUrl(QUrl::fromLocalFile(file).toString());
        }
        break;
    case pmcabtOpenUser:
        if (enabled)
            WTStampsUi().showUserEdit(window(), row->user_nr);
        break;
    case pmcabtOpenVacationAccount:
        if (enabled) {
            // The year of the focused day, else the year shown. This matters in a week across New
            // Year, where the days belong to accounts of two years.
            const int year = day && day->itemdate != 0 ? YearOf(day->itemdate) : fPeriod.year;
            // The account is looked up with 1 January as the date that stands for the year.
            const QString account = GetVacationAccountNr(row->user_nr, EncodeDate(year, 1, 1));
            if (account.isEmpty())
                WTStampsUi().showError(
                    window(), QStringLiteral("Es konnte kein Urlaubskonto für das Jahr %1 gefunden werden.").arg(year),
                    QStringLiteral("Fehler"));
            else if (VacationAccountOpener)
                reread = VacationAccountOpener(window(), account);
        }
        break;
    case pmcabtVacationrequestApprove:
    case pmcabtVacationrequestReject:
    case pmcabtVacationrequestFeedbackRequired:
    case pmcabtVacationrequestRetract:
        if (enabled)
            RunRequestDecision(command, reread);
        break;
    case pmcabtVacationrequestOpen:
        if (enabled && day)
            reread = WTAbsencePlanRequestDialogs().editRequest(window(), day->vacationrequest_nr);
        break;
    case pmcabtGotoToday: GotoToday(); break;
    case pmcabtOptionsOpenPopupmenu: dropdown(Toolbar(), command); break;
    case pmcabtSetAbsencetypeOpenPopupmenu:
    case pmcabtSetChosenAbsencetypeOpenPopupmenu:
    case pmcabtFilterAbsencetypeOpenPopupmenu: dropdown(GetToolbarFilter(true), command); break;
    case pmcabtOptionsShowPersNumbersToggle: toggle(wtoeabtShowPersNumbers); break;
    case pmcabtOptionsShowWeekendsToggle: toggle(wtoeabtShowWeekends); break;
    case pmcabtOptionsShowHoursToggle: toggle(wtoeabtShowHours); break;
    case pmcabtOptionsShowVacationRequestsToggle: toggle(wtoeabtShowVacationRequests); break;
    case pmcabtEditModeToggle: SetEditMode(fEditMode == wtemOn ? wtemOff : wtemOn); break;
    case pmcabtEditModeSwitchOn: SetEditMode(wtemOn); break;
    case pmcabtEditModeSwitchOff: SetEditMode(wtemOff); break;
    case pmcabtSetAbsencetype: reread = SetAbsencetypeForSelection(data); break;
    // Needs no read: the chosen type only decides what the next click in edit mode sets.
    // DisplayStatus below shows its name on the button.
    case pmcabtSetChosenAbsencetype: fChosenAbsencetype_nr = data; break;
    case pmcabtSetFilterAbsencetype:
        // The filter is part of the SQL, so the rows have to be read again. The signal lets the
        // owner follow before that.
        fFilterAbsencetype_Nr = data;
        Q_EMIT OnFilterAbsencetypeChanged();
        reread = true;
        break;
    case pmcabtOpenAbsenceList:
        if (enabled)
            AbsenceListOpener(window(), row->user_nr, fPeriod.year);
        break;
    default: break;
    }
    DisplayStatus();
    // Carries out the requested read and the closing steps common to the lists, with the key
    // determined at the start.
    FinishCommand(command, key, reread, activeconfigid);
}

bool TqvWTTreeAbsencesTeam::ExecuteActionNew(QString &guid_nr)
{
    if (!CheckEnabled(pmcabtNewBlock))
        return false;
    guid_nr.clear();
    Q_EMIT OnBeforeRead();
    bool result = false;
    // A host that handles the creation itself supplies key and result, and the built-in dialog is
    // left out.
    if (!NewThroughHost(guid_nr, result)) {
        // The employee for the dialog: the focused row before the first master employee, and the
        // current user when there is neither.
        QString user = firstKey(fMasterUser_Nr);
        if (const PAbsenceTeamRec row = FocusedRow())
            user = row->user_nr;
        if (user.isEmpty())
            user = KLCurrentUserNr();
        const PAbsenceDayRec day = FocusedDay();
        // Date 0 tells the dialog that no day was focused.
        result = AbsenceNewOpener &&
                 AbsenceNewOpener(window(), guid_nr, user, day ? day->itemdate : TDateTime(0), fChosenAbsencetype_nr);
    }
    if (result)
        Read(SelectedUser_Nr());
    return result;
}

bool TqvWTTreeAbsencesTeam::ExecuteActionEdit(const QString &guid_nr)
{
    if (HasOption(klopActionDisabledEdit) || ReadOnly())
        return false;
    bool result = false;
    // A handler set by the owner replaces the built-in editing completely, including the choice by
    // column.
    if (OnActionEditClicked) {
        QString key = guid_nr.isEmpty() ? SelectedUser_Nr() : guid_nr;
        OnActionEditClicked(this, key, result);
        if (result)
            Read(SelectedUser_Nr());
        return result;
    }
    if (!FocusedRow())
        return false;
    const int column = FocusedColumn();
    QString unused;
    // The column decides: the name opens the employee, a day opens its request or its block, and
    // the vacation and sickness totals open nothing.
    if (column == wapcUsername) {
        ExecutePopupmenuCommand(pmcabtOpenUser, QString(), unused, QString());
    } else if (column >= kWTAbsencePlanFirstDayColumn) {
        const PAbsenceDayRec day = FocusedDay();
        const bool request = day && day->isvacationrequest && requestsActive();
        ExecutePopupmenuCommand(request ? pmcabtVacationrequestOpen : pmcabtEditBlock, QString(), unused, QString());
        // Reports that a day cell was dealt with, regardless of what the dialog returned; the
        // reread has been settled within the command.
        result = true;
    }
    return result;
}

bool TqvWTTreeAbsencesTeam::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcabtPrint, guid_nr, SelectedUser_Nr());
}

bool TqvWTTreeAbsencesTeam::ExportToFile(TKLExportmode mode, QString &filename, bool)
{
    // Only Excel is supported, and only after a query has been run. The file name is then an
    // output of the call.
    if (mode != exExcel || SQL_data.isEmpty())
        return false;
    std::vector<const TAbsenceTeamRec *> rows;
    // Collected in the order of the tree, so the export has the same sorting as the screen. The
    // pointers are borrowed from the nodes and used only within this call.
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
        if (const PAbsenceTeamRec rec = Rec(node); rec && !rec->user_nr.isEmpty())
            rows.push_back(rec);
    std::vector<TWTAbsencePlanExportColumn> columns;
    // Also fills columns, so the export options can be built only after this call. Field names
    // then match between the rows and the column list.
    const std::unique_ptr<TKLExportRows> data =
        WTAbsencePlanExportRows(rows, fPeriod, fOptionsExt.contains(wtoeabtShowWeekends), TextOptions(),
                                !KLIsSingleUser() && !KLAnonymizeEmployees(), columns);
    TKLExportOptions options;
    options.exporttitle = QStringLiteral("Abwesenheiten ") + WTAbsencePlanPeriodText(fPeriod);
    options.exportfilename = QStringLiteral("Abwesenheiten");
    options.exportobject = kleoReporttotals;
    options.exporttype = kletExcel;
    options.SettingsGUID = TreeGUID();
    for (const TWTAbsencePlanExportColumn &c : columns)
        options.AddColumn(c.field, c.caption, true, false, c.width, klftAuto);
    // A cancel ends here, before any file is written.
    if (!ShowExportOptions(window(), options, TreeGUID()))
        return false;
    return ExportRowsWithOptions(window(), QStringLiteral("Abwesenheiten"), options, filename, false, *data);
}

bool TqvWTTreeAbsencesTeam::Print(const QString &, bool)
{
    // the 365 day columns of a year fit on no page
    if (fPeriod.mode == wtabtvmYear) {
        // The user gets a note instead of an unreadable page; false tells the caller that nothing
        // was printed.
        ShowMessage(QString::fromUtf16(kWTAbsencePlanYearPrintNote), QString::fromUtf16(kWTAbsencePlanObjectname));
        return false;
    }
    return PrintListReport(window(), PrintList(), QStringLiteral("Absenceplan"));
}

TKLTreeListReport TqvWTTreeAbsencesTeam::PrintList() const
{
    // the plan as it shows: a line per employee, the totals, a narrow column
    // per shown day with the day's text (the absence's shortcut, an open
    // request, a holiday)
    TKLShownColumnsPrint print;
    print.mainColumn = wapcUsername;
    print.rowTaken = [](const TVirtualNode *node) {
        const PAbsenceTeamRec rec = Rec(node);
        return rec && !rec->user_nr.isEmpty();
    };
    print.rightAligned = [](int column) { return column == wapcVacation || column == wapcSick; };
    print.centred = [](int column) { return column >= kWTAbsencePlanFirstDayColumn; };
    const bool week = fPeriod.mode == wtabtvmWeek;
    // Widths in centimetres. A week needs 4.0 for the name, twice 1.4 for the totals and seven
    // times 2.2 for the days, together 22.2, which fits across a landscape A4 page of 29.7.
    print.widthCm = [week](int column) {
        if (column >= kWTAbsencePlanFirstDayColumn)
            return week ? 2.2 : 0.85;
        return column == wapcUsername ? 4.0 : 1.4;
    };
    TKLTreeListReport list = KLTreeShownColumnsListReport(
        *this, QString::fromUtf16(kWTAbsencePlanObjectname) + u' ' + WTAbsencePlanPeriodText(fPeriod), print);
    list.options.orientation = poLandscape;
    return list;
}

// ---- toolbar, menus, status ------------------------------------------------------

void TqvWTTreeAbsencesTeam::Initialize(int settingsid)
{
    // Each offered command without an entry starts as visible. Existing entries are left alone, so
    // a choice made before is not lost.
    for (int command : WTAbsencePlanOfferedCommands(CommandState()))
        if (!VisibleButtons.count(command))
            VisibleButtons[command] = true;
    TqvWTMasterList::Initialize(settingsid);
    SetOption(klopCanNotToggleColumns, true);
    SetNodeImages(GetGuiIconList(false));
    // If the base class has not already produced the right number of columns, the header is built;
    // otherwise captions, widths and visibility are adjusted.
    if (ColumnCount() != kWTAbsencePlanFirstDayColumn + fPeriod.DayCount())
        CreateHeader();
    else
        UpdateDayColumns();
}

void TqvWTTreeAbsencesTeam::CreateToolbar()
{
    TqvWTMasterList::CreateToolbar();
    QToolBar *tb = Toolbar();
    // A plan without a toolbar is allowed. Its context menu then offers the type filter instead.
    if (!tb)
        return;
    // All buttons share one handler, which recognises the command by the tag. Visibility and
    // enabled state are asked at creation, and DisplayStatus keeps them current afterwards.
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    const TKLNotifyEvent popup = ToolbarMenuHandler(pmcabtPrint);
    const auto add = [&](QToolBar *bar, const char *caption, int tag, int image, const char *hint) {
        return KLAddToolbutton(bar, QString::fromUtf8(caption), tag, image, QString::fromUtf8(hint), CheckVisible(tag),
                               click, CheckEnabled(tag));
    };
    const auto dropdown = [&](QToolBar *bar, const char *caption, int tag, int image, const char *hint) {
        return KLCreateToolbutton(bar, QString::fromUtf8(caption), tag, image, QString::fromUtf8(hint),
                                  CheckVisible(tag), click, tbsDropDown, popup, nullptr, true, CheckEnabled(tag));
    };
    if (!ReadOnly()) {
        // The menu of kinds is offered only to users who may create a request or an absence. The
        // plain button has the same tag, so the code that finds buttons by tag works for both.
        if (WTHasRight(kWTRightCreateVacationRequest) || WTHasRight(kWTRightCreateAbsence))
            dropdown(tb, "Neue Abwesenheit", pmcabtNewOpenPopupmenu, 0, "Neue Abwesenheit");
        else
            add(tb, "Neue Abwesenheit", pmcabtNewOpenPopupmenu, 0, "Neue Abwesenheit");
        add(tb, "&Löschen", pmcabtDeleteBlock, 1, "Abwesenheit löschen");
        add(tb, "&Bearbeiten", pmcabtEditBlock, 2, "Abwesenheit bearbeiten");
    }
    dropdown(tb, "&Drucken", pmcabtPrint, 3, "Drucken");
    if (HasOption(klopShowButtonRefresh)) {
        KLAddToolbarSeparator(tb, QStringLiteral("sepRefresh"), true);
        add(tb, "Aktualisieren", pmcabtRefresh, 186, "Aktualisieren");
    }
    KLAddToolbarSeparator(tb, QStringLiteral("sepAdditional"), CheckVisible(pmcabtExportToExcel));
    add(tb, "Export", pmcabtExportToExcel, 70, "Export nach Excel");
    KLAddToolbarSeparator(tb, QStringLiteral("sepOptions"), true);
    dropdown(tb, "Optionen", pmcabtOptionsOpenPopupmenu, 172, "Optionen");
    // This may be the same bar as the main one, which is why DisplayStatus compares the two before
    // it tidies separators.
    QToolBar *filter = GetToolbarFilter(true);
    KLAddToolbarSeparator(filter, QStringLiteral("sepEditMode"), CheckVisible(pmcabtEditModeToggle));
    if (TToolbuttonExtended *edit = add(filter, "Bearbeiten", pmcabtEditModeToggle, 2, "Bearbeiten"))
        edit->setCheckable(true);
    dropdown(filter, "Abwesenheitsart", pmcabtSetChosenAbsencetypeOpenPopupmenu, 99, "Abwesenheitsart festlegen");
    KLAddToolbarSeparator(filter, QStringLiteral("sepFilter"), true);
    add(filter, "Heute", pmcabtGotoToday, 16, "Heutiges Datum anspringen");
    dropdown(filter, "Abwesenheitsfilter", pmcabtFilterAbsencetypeOpenPopupmenu, 35, "Filter auf Abwesenheitsart");
    DisplayStatus();
}

void TqvWTTreeAbsencesTeam::FillTypeMenu(QMenu *menu, QAction *parent, int command, const QString &current,
                                         bool allowHolidays)
{
    if (!gAbsencetypeCache)
        return;
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    // Adds one type; the current one is bold and checked. Holiday types stay in the list but are
    // disabled where a type would be written to a day, while the filter passes allowHolidays and
    // can use them.
    const auto item = [&](const TWTAbsencetypeRec &type) {
        const bool checked = KLSameKey(type.absencetype_nr, current);
        const bool holiday = KLSameKey(type.absencetype_nr, kWTAbsencetypeHoliday.toString()) ||
                             KLSameKey(type.absencetype_nr, kWTAbsencetypeHolidayHalf.toString());
        TMenuItemExtended *i = AddPopupMenuItem(
            menu, parent, type.absencetypename + QStringLiteral(" (") + type.shortcut + u')', click, command, -1,
            allowHolidays || !holiday, true, checked, 0, checked, type.absencetype_nr);
        if (i) {
            i->setIcon(colourIcon(TColor(type.color)));
            QFont f = i->font();
            f.setBold(checked);
            i->setFont(f);
        }
    };
    // Finds a type of the cache by key, ignoring differences in spelling that KLSameKey accepts.
    // Inactive and missing types give null and so drop out of the menu.
    const auto active = [](const QString &key) -> const TWTAbsencetypeRec * {
        for (const auto &[k, rec] : *gAbsencetypeCache)
            if (KLSameKey(k, key) && rec.active)
                return &rec;
        return nullptr;
    };
    // The order of the keys in these groups is the order in the menu: this group first, then the
    // remaining types by name, then the special group and the short-time group.
    static const char16_t *const first[] = {u"{D90A7B19-FD16-4941-8288-0D52EA1CA149}",
                                            u"{3BA9E55A-04F6-41FC-9304-6EFBD6362904}",
                                            u"{811B6F7B-0F61-46D5-BD37-0757B074158D}",
                                            u"{955E8454-3739-45C6-BF75-4190D72727DE}",
                                            u"{9E81543D-99E0-4294-B405-86635B0A40CE}",
                                            u"{523808B2-78C4-4231-84C7-90BCB97CE460}"};
    static const char16_t *const special[] = {u"{21C18076-BB3F-4D5F-9383-53165466D42D}",
                                              u"{F47F226C-E252-4E88-9C41-0E3D1B6EB36A}",
                                              u"{16736561-3BFB-4099-A7CE-A55D8390BCE5}",
                                              u"{32F250D4-8FC3-428E-806C-21C46468A274}"};
    static const char16_t *const shortwork[] = {u"{2DB225FD-085E-4839-9209-EC6F66BFAEDE}",
                                                u"{A6626150-876C-4C11-A0E4-CE743861738C}"};
    // Only entered in the list of known keys and not put in the menu itself, so this type does not
    // turn up among the remaining types either.
    static const char16_t *const unknown = u"{FC823FBE-D2B1-4FEF-AC60-8F150A11760C}";
    QStringList listed;
    // Adds the active types of a group. The separator is written with the first type found, so a
    // group without active types leaves no line behind.
    const auto listKeys = [&](const auto &keys, bool separatorBefore) {
        bool any = false;
        for (const char16_t *key : keys)
            if (const TWTAbsencetypeRec *rec = active(QString::fromUtf16(key))) {
                if (separatorBefore && !any)
                    AddMenuSeparator(menu, parent);
                item(*rec);
                any = true;
            }
    };
    // All group keys are gathered before the remaining types are collected. A type of a later
    // group would otherwise appear twice.
    for (const char16_t *key : first)
        listed << QString::fromUtf16(key);
    for (const char16_t *key : special)
        listed << QString::fromUtf16(key);
    for (const char16_t *key : shortwork)
        listed << QString::fromUtf16(key);
    listed << QString::fromUtf16(unknown);
    listKeys(first, false);
    std::vector<const TWTAbsencetypeRec *> others;
    for (const auto &[key, rec] : *gAbsencetypeCache)
        if (rec.active && !rec.absencetypename.isEmpty() && !listed.contains(key, Qt::CaseInsensitive))
            others.push_back(&rec);
    // Sorted by the rules of the user's language, so that umlauts stand where a reader expects
    // them. The pointers lead into the cache and are used only until the menu is filled.
    std::sort(others.begin(), others.end(), [](const TWTAbsencetypeRec *a, const TWTAbsencetypeRec *b) {
        return QString::localeAwareCompare(a->absencetypename, b->absencetypename) < 0;
    });
    if (!others.empty())
        AddMenuSeparator(menu, parent);
    for (const TWTAbsencetypeRec *rec : others)
        item(*rec);
    listKeys(special, true);
    listKeys(shortwork, true);
}

void TqvWTTreeAbsencesTeam::FillOptionsMenu(QMenu *menu, QAction *parent)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    // The check mark shows the option as it is now. The command flips it and causes a read, so
    // nothing has to be updated in the menu, which is filled anew each time.
    const auto check = [&](const char *caption, int command, TqvWTTreeAbsencesTeamOptionExt option, bool visible) {
        AddPopupMenuItem(menu, parent, QString::fromUtf8(caption), click, command, -1, true, visible, false, 0,
                         fOptionsExt.contains(option));
    };
    check("Personalnummern anzeigen", pmcabtOptionsShowPersNumbersToggle, wtoeabtShowPersNumbers, !KLIsSingleUser());
    check("Wochenenden anzeigen", pmcabtOptionsShowWeekendsToggle, wtoeabtShowWeekends, true);
    check("Zeiten anzeigen", pmcabtOptionsShowHoursToggle, wtoeabtShowHours, true);
    check("Urlaubsanträge anzeigen", pmcabtOptionsShowVacationRequestsToggle, wtoeabtShowVacationRequests, true);
}

void TqvWTTreeAbsencesTeam::ClearMenu(QMenu *menu)
{
    TqvWTMasterList::ClearMenu(menu);
    // Only the drop-down menus of toolbar buttons are filled here. The context menu is another
    // class and gets its entries in PopupmenuPopup.
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    const int tag = dropdown->Tag;
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto heading = [&](const char *caption) {
        // The heading replaces a missing caption, so it is left out when the bar with the button
        // already shows texts. The tag tells which bar that is.
        if (!KLToolbarShowsCaptions(tag == pmcabtNewOpenPopupmenu || tag == pmcabtOptionsOpenPopupmenu
                                        ? Toolbar()
                                        : GetToolbarFilter(true))) {
            AddPopupMenuItem(menu, nullptr, QString::fromUtf8(caption), {}, -1, -1, false, true, true, 0, false);
            AddMenuSeparator(menu, nullptr);
        }
    };
    const auto entry = [&](const char *caption, int command, int image) {
        AddPopupMenuItem(menu, nullptr, QString::fromUtf8(caption), click, command, image, CheckEnabled(command),
                         CheckVisible(command), false, 0, false);
    };
    // The entry for "no type" above the type list. It has the same command as the types and
    // differs only in its data.
    const auto none = [&](const char *caption, int command, bool checked) {
        AddPopupMenuItem(menu, nullptr, QString::fromUtf8(caption), click, command, -1, true, true, checked, 0,
                         checked, kNoneKey);
        AddMenuSeparator(menu, nullptr);
    };
    switch (tag) {
    case pmcabtNewOpenPopupmenu:
        heading("Neu");
        entry("Neue Abwesenheit", pmcabtNewBlock, 0);
        AddMenuSeparator(menu, nullptr);
        entry("Urlaubsantrag", pmcabtNewVacationrequest, 344);
        entry("Krankmeldung", pmcabtNewSickNote, 343);
        entry("Urlaub eintragen", pmcabtNewVacationblock, 342);
        break;
    case pmcabtOptionsOpenPopupmenu:
        heading("Optionen");
        FillOptionsMenu(menu, nullptr);
        break;
    case pmcabtSetChosenAbsencetypeOpenPopupmenu:
        heading("Abwesenheitsart");
        none("Entfernen", pmcabtSetChosenAbsencetype, !IsGUIDSet(fChosenAbsencetype_nr));
        // The chosen type is later written to days, so holidays are disabled here, unlike in the
        // filter below.
        FillTypeMenu(menu, nullptr, pmcabtSetChosenAbsencetype, fChosenAbsencetype_nr, false);
        break;
    case pmcabtFilterAbsencetypeOpenPopupmenu:
        heading("Statusfilter");
        none("< Alle >", pmcabtSetFilterAbsencetype, !HasFilter());
        FillTypeMenu(menu, nullptr, pmcabtSetFilterAbsencetype, fFilterAbsencetype_Nr, true);
        break;
    case pmcabtSetAbsencetypeOpenPopupmenu: {
        // This menu depends on the focused day. Without one the type is empty, and "Entfernen"
        // appears checked.
        const PAbsenceDayRec day = FocusedDay();
        const QString type = day ? day->absencetype_nr : QString();
        none("Entfernen", pmcabtSetAbsencetype, type.isEmpty());
        FillTypeMenu(menu, nullptr, pmcabtSetAbsencetype, type, false);
        break;
    }
    default: break;
    }
    // Entries can be invisible, which may leave two separators side by side; they are reduced at
    // the end, when all entries are known.
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvWTTreeAbsencesTeam::PopupmenuPopup(QObject *Sender)
{
    TqvWTMasterList::PopupmenuPopup(Sender);
    QMenu *menu = PopupTarget(Sender);
    if (!menu)
        return;
    // A single snapshot for the whole menu, so all entries judge the same state and rights are not
    // queried again for each one.
    const TWTAbsencePlanCommandState s = CommandState();
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto item = [&](QMenu *m, QAction *parent, const QString &caption, int command, int image, bool visible,
                          bool enabled) {
        return AddPopupMenuItem(m, parent, caption, click, command, image, enabled, visible, false, 0, false);
    };
    const auto entry = [&](const QString &caption, int command, int image, bool visible) {
        return item(menu, nullptr, caption, command, image, visible, WTAbsencePlanCheckEnabled(s, command));
    };
    // On a full holiday neither a new absence nor a change of type is offered. A half holiday
    // leaves both available.
    const bool fullHoliday = s.dayCell && s.dayFullHoliday;
    item(menu, nullptr, QStringLiteral("Neue Abwesenheit\tEinfg"), pmcabtNewBlock, 0, s.rightCreate && !s.readOnly,
         WTAbsencePlanCheckEnabled(s, pmcabtNewBlock) && !fullHoliday);
    if (s.focusedRow && s.dayCell && s.dayHasDate) {
        AddMenuSeparator(menu, nullptr);
        if (s.dayHasBlock) {
            entry(QStringLiteral("&Bearbeiten"), pmcabtEditBlock, 2, s.rightEdit && !s.readOnly);
            entry(QStringLiteral("&Löschen"), pmcabtDeleteBlock, 1, s.rightDelete && !s.readOnly);
        }
        // The additional time entry only makes sense where hours are shown, so it depends on that
        // option.
        if (s.options.contains(wtoeabtShowHours))
            item(menu, nullptr, QStringLiteral("&Nachtrag"), pmcabtNewTimestamp, 0,
                 s.rightCreateDaytotal && !s.readOnly && TimestampOpener, true);
        AddMenuSeparator(menu, nullptr);
        if ((s.rightCreate || s.rightEdit) && !s.readOnly) {
            // The parent entry has no command, only the submenu. When it is disabled on a full
            // holiday, the types under it cannot be reached.
            TMenuItemExtended *sub = item(menu, nullptr, QStringLiteral("Abwesenheit setzen"), -1, 99, true, !fullHoliday);
            const PAbsenceDayRec day = FocusedDay();
            const QString type = day ? day->absencetype_nr : QString();
            // Removing needs the delete right, while the surrounding block asks for create or
            // edit. A user without it sees the entry disabled.
            AddPopupMenuItem(menu, sub, QStringLiteral("Entfernen"), click, pmcabtSetAbsencetype, -1,
                             s.rightDelete, true, type.isEmpty(), 0, type.isEmpty(), kNoneKey);
            AddMenuSeparator(menu, sub);
            FillTypeMenu(menu, sub, pmcabtSetAbsencetype, type, false);
        }
    }
    if (s.focusedRow) {
        AddMenuSeparator(menu, nullptr);
        entry(QStringLiteral("Mitarbeiter öffnen"), pmcabtOpenUser, 28, s.rightViewUser && !s.singleUser);
        entry(QStringLiteral("Urlaubskonto öffnen"), pmcabtOpenVacationAccount, 344, s.rightViewVacationAccount);
        item(menu, nullptr, QStringLiteral("Abwesenheiten öffnen"), pmcabtOpenAbsenceList, 2,
             CheckVisible(pmcabtOpenAbsenceList), CheckEnabled(pmcabtOpenAbsenceList));
    }
    if (s.requestsActive && s.focusedRow && s.dayCell && s.dayHasRequest) {
        AddMenuSeparator(menu, nullptr);
        const struct {
            const char *caption;
            int command, image;
        } decisions[] = {{"Urlaubsantrag genehmigen", pmcabtVacationrequestApprove, 11},
                         {"Urlaubsantrag ablehnen", pmcabtVacationrequestReject, 1},
                         {"Rücksprache zu Antrag", pmcabtVacationrequestFeedbackRequired, 28},
                         {"Antragsstatus zurücknehmen", pmcabtVacationrequestRetract, 186}};
        // Visibility and enabled state both come from the snapshot, where RequestCommandOf has
        // stored the answer for each decision.
        for (const auto &d : decisions)
            entry(QString::fromUtf8(d.caption), d.command, d.image, WTAbsencePlanCheckVisible(s, d.command));
        AddMenuSeparator(menu, nullptr);
        entry(QStringLiteral("Urlaubsantrag öffnen"), pmcabtVacationrequestOpen, 2,
              WTAbsencePlanCheckVisible(s, pmcabtVacationrequestOpen));
    }
    // Without a toolbar there is no filter button, so the filter moves into this menu.
    if (!Toolbar()) {
        AddMenuSeparator(menu, nullptr);
        TMenuItemExtended *sub = item(menu, nullptr, QStringLiteral("Filter nach Status"), -1, 35, true, true);
        AddPopupMenuItem(menu, sub, QStringLiteral("< Alle >"), click, pmcabtSetFilterAbsencetype, -1, true, true,
                         !HasFilter(), 0, !HasFilter(), kNoneKey);
        AddMenuSeparator(menu, sub);
        FillTypeMenu(menu, sub, pmcabtSetFilterAbsencetype, fFilterAbsencetype_Nr, true);
    }
    AddMenuSeparator(menu, nullptr);
    entry(QStringLiteral("Export nach Excel"), pmcabtExportToExcel, 70,
          s.rightView && s.rightExport && !s.disabledExport && s.useExcel);
    AddMenuSeparator(menu, nullptr);
    entry(QStringLiteral("Liste &drucken\t\tStrg+P"), pmcabtPrint, 3, WTAbsencePlanCheckVisible(s, pmcabtPrint));
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvWTTreeAbsencesTeam::DisplayStatus()
{
    // Brings toolbar, name column and captions in line with the present state. It changes no data
    // and may be called as often as wanted, which the many callers rely on.
    TqvWTMasterList::DisplayStatus();
    if (!IsInitialized())
        return;
    setRootIsDecorated(false);
    // Compared before it is set, because a changed column repaints the header and this method runs
    // with every change of focus.
    if (ColumnCount() > wapcUsername && ColumnVisible(wapcUsername) != fOptionsExt.contains(wtoeabtShowUsername))
        SetColumnVisible(wapcUsername, fOptionsExt.contains(wtoeabtShowUsername));
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    const TWTAbsencePlanCommandState s = CommandState();
    QToolBar *filter = GetToolbarFilter(true);
    // Runs over both bars. If they are the same bar, the second pass just sets the same states
    // again.
    for (QToolBar *bar : {tb, filter})
        WTEnableCommandButtons(bar, [&](int c) { return WTAbsencePlanCheckEnabled(s, c); }, pmcabtFilterSick);
    if (TToolbuttonExtended *edit = GetToolbuttonByTag(filter, pmcabtEditModeToggle))
        edit->setChecked(fEditMode == wtemOn);
    if (TToolbuttonExtended *f = GetToolbuttonByTag(filter, pmcabtFilterAbsencetypeOpenPopupmenu)) {
        // Icon and text change together, so an active filter can be recognised even on a bar
        // without captions.
        f->ImageIndex = HasFilter() ? 124 : 35;
        f->setText(HasFilter() ? GetAbsenceTypeName(fFilterAbsencetype_Nr, true) : QStringLiteral("< Alle >"));
    }
    if (TToolbuttonExtended *c = GetToolbuttonByTag(filter, pmcabtSetChosenAbsencetypeOpenPopupmenu))
        c->setText(fChosenAbsencetype_nr.isEmpty()      ? QStringLiteral("Abwesenheitsart")
                   : IsGUIDEmpty(fChosenAbsencetype_nr) ? QStringLiteral("Entfernen")
                                                        : GetAbsenceTypeName(fChosenAbsencetype_nr, true));
    const auto show = [&](QToolBar *bar, int tag) {
        SetToolbuttonVisibleByTag(bar, tag, WTAbsencePlanCheckVisible(s, tag));
    };
    SetToolbuttonVisibleByTag(filter, pmcabtFilterAbsencetypeOpenPopupmenu, true);
    SetSeparatorVisible(filter, QStringLiteral("sepFilter"), true);
    for (int tag : {int(pmcabtSetChosenAbsencetypeOpenPopupmenu), int(pmcabtEditModeToggle), int(pmcabtGotoToday)})
        show(filter, tag);
    SetSeparatorVisible(filter, QStringLiteral("sepEditMode"), WTAbsencePlanCheckVisible(s, pmcabtEditModeToggle));
    for (int tag : {int(pmcabtExportToExcel), int(pmcabtRefresh), int(pmcabtNewOpenPopupmenu),
                    int(pmcabtEditBlock), int(pmcabtDeleteBlock), int(pmcabtPrint)})
        show(tb, tag);
    SetSeparatorVisible(tb, QStringLiteral("sepAdditional"), WTAbsencePlanCheckVisible(s, pmcabtExportToExcel));
    SetSeparatorVisible(tb, QStringLiteral("sepRefresh"),
                        WTAbsencePlanCheckVisible(s, pmcabtNewBlock) || WTAbsencePlanCheckVisible(s, pmcabtEditBlock) ||
                            WTAbsencePlanCheckVisible(s, pmcabtDeleteBlock) ||
                            WTAbsencePlanCheckVisible(s, pmcabtPrint));
    // Comes after all buttons have their visibility, since a separator is needed only between
    // visible buttons.
    TidyToolbarSeparators(tb);
    if (filter != tb)
        TidyToolbarSeparators(filter);
    // Comes last and applies the user's own choice of buttons to the visibility set above.
    ApplyVisibleButtons();
}

bool TqvWTTreeAbsencesTeam::ReadUserparams(int configid)
{
    if (!TqvWTMasterList::ReadUserparams(configid))
        return false;
    // The third value applies when nothing has been saved: weekends and personnel numbers start
    // switched off, hours and requests switched on.
    const auto option = [&](const char *name, TqvWTTreeAbsencesTeamOptionExt o, bool fallback) {
        if (KLReadUserParam(section, QString::fromLatin1(name), TVariant(fallback)).toBool())
            fOptionsExt.include(o);
        else
            fOptionsExt.exclude(o);
    };
    option("ShowWeekends", wtoeabtShowWeekends, false);
    option("ShowPersnumber", wtoeabtShowPersNumbers, false);
    option("ShowHours", wtoeabtShowHours, true);
    option("ShowVacationRequests", wtoeabtShowVacationRequests, true);
    fEditMode = KLReadUserParam(section, QStringLiteral("editmode"), TVariant::fromInteger(0)).toInt() == 1 ? wtemOn
                                                                                                         : wtemOff;
    const QString chosen = KLReadUserParam(section, QStringLiteral("ChosenAbsencetype_nr"),
                                           TVariant::fromUnicodeString(kWTAbsencetypeVacation.toString()))
                               .toString();
    // An empty value is kept, as it stands for "no type chosen". A text that is neither empty nor
    // a key is replaced by vacation, so it cannot get into a write later.
    fChosenAbsencetype_nr = chosen.isEmpty() || KLIsGuidKeyText(chosen) ? chosen : kWTAbsencetypeVacation.toString();
    fFilterAbsencetype_Nr =
        KLReadUserParam(section, QStringLiteral("FilterAbsencetype"), TVariant::fromUnicodeString(QString())).toString();
    // The weekend option decides which days are visible, so the columns are adjusted before the
    // signal tells the owner.
    UpdateDayColumns();
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvWTTreeAbsencesTeam::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvWTMasterList::WriteUserparams(settingsname, configid))
        return false;
    // Saves the four options that the menu can change. Showing the name and staying empty without
    // an employee are not saved and keep the values set in code.
    const auto option = [&](const char *name, TqvWTTreeAbsencesTeamOptionExt o) {
        KLWriteUserParam(section, QString::fromLatin1(name), TVariant(fOptionsExt.contains(o)));
    };
    option("ShowWeekends", wtoeabtShowWeekends);
    option("ShowPersnumber", wtoeabtShowPersNumbers);
    option("ShowHours", wtoeabtShowHours);
    option("ShowVacationRequests", wtoeabtShowVacationRequests);
    KLWriteUserParam(section, QStringLiteral("ChosenAbsencetype_nr"), TVariant::fromUnicodeString(fChosenAbsencetype_nr));
    KLWriteUserParam(section, QStringLiteral("FilterAbsencetype"), TVariant::fromUnicodeString(fFilterAbsencetype_Nr));
    KLWriteUserParam(section, QStringLiteral("EditMode"), TVariant::fromInteger(int(fEditMode)));
    return true;
}

// ---- mouse and keys ------------------------------------------------------------------

void TqvWTTreeAbsencesTeam::mouseDoubleClickEvent(QMouseEvent *event)
{
    // the release that ends a double click toggles nothing again
    m_releaseEndsDoubleClick = true;
    TqvWTMasterList::mouseDoubleClickEvent(event);
}

void TqvWTTreeAbsencesTeam::mouseReleaseEvent(QMouseEvent *event)
{
    // The cell is determined before the base class runs, because its handling can scroll and then
    // another cell would lie under the mouse.
    const QModelIndex index = indexAt(event->position().toPoint());
    TqvWTMasterList::mouseReleaseEvent(event);
    // Reads and clears the mark in one step and before any return; left standing, it would swallow
    // the next single click.
    const bool afterDoubleClick = std::exchange(m_releaseEndsDoubleClick, false);
    // Toggles only on a plain left click on a day in edit mode. Clicks with Ctrl or Shift extend
    // the selection and must not change data.
    if (afterDoubleClick || event->button() != Qt::LeftButton || fEditMode != wtemOn || !index.isValid() ||
        index.column() < kWTAbsencePlanFirstDayColumn || event->modifiers() != Qt::NoModifier)
        return;
    ToggleDay(NodeOfIndex(index), index.column());
}

void TqvWTTreeAbsencesTeam::mouseMoveEvent(QMouseEvent *event)
{
    TqvWTMasterList::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // The same conditions as for a click on release, so the hand appears only where a click would
    // try to change a day.
    const bool hand = fEditMode == wtemOn && index.isValid() && index.column() >= kWTAbsencePlanFirstDayColumn &&
                      Rec(NodeOfIndex(index));
    viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TqvWTTreeAbsencesTeam::keyPressEvent(QKeyEvent *event)
{
    // The space bar works whatever the edit mode is; ToggleDay itself passes read-only state and
    // rights to the decision. The event is accepted here so the base class does not use the key
    // for the selection.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && FocusedDay()) {
        ToggleDay(FocusedNode(), FocusedColumn());
        event->accept();
        return;
    }
    TqvWTMasterList::keyPressEvent(event);
}

QModelIndex TqvWTTreeAbsencesTeam::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // left and right go from day to day over the shown columns
    const QModelIndex current = currentIndex();
    if ((cursorAction == MoveLeft || cursorAction == MoveRight) && current.isValid()) {
        const int step = cursorAction == MoveLeft ? -1 : 1;
        // Hidden columns are passed over. With Saturday and Sunday hidden as columns 8 and 9, a
        // step right from Friday in column 7 lands on Monday in column 10. If no visible column is
        // left, the focus stays where it is.
        for (int c = current.column() + step; c >= 0 && c < ColumnCount(); c += step)
            if (ColumnVisible(c))
                return current.siblingAtColumn(c);
        return current;
    }
    return TqvWTMasterList::moveCursor(cursorAction, modifiers);
}

void TqvWTTreeAbsencesTeam::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvWTMasterList::currentChanged(current, previous);
    // The whole view is repainted, since the frame moves between cells and the lines of the
    // selection run across entire rows.
    viewport()->update();
    // A listener may move the focus again, and m_inChange ends that circle. During a read the
    // status is left to Read, which shows it once when the rows are complete.
    if (m_inChange || m_reading || !current.isValid())
        return;
    m_inChange = true;
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
    m_inChange = false;
}

} // namespace kl
