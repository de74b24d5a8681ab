// The task dialog's form: the message line, the two columns above the state
// bar, the page control with the input-format box at the right of its tabs,
// and the button bar. The text page is built in taskeditdialogtext.cpp, the
// list pages in taskeditdialogpages.cpp.

#include "taskeditdialog.h"

#include "dbbuiltin.h"
#include "guidtext.h"
#include "klhelp.h"
#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_iconlists.h"
#include "kl_label.h"
#include "kl_mrucombobox.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "kl_reminderbutton.h"
#include "kl_sqlcombobox.h"
#include "kl_statecombos.h"
#include "kl_userdefinedfields.h"
#include "kladconnection.h"
#include "qvKLRichViewEdit.h"
#include "qvKLRichViewRuler.h"
#include "states.h"
#include "timeentrywidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace todoeditform {

using timeentrywidgets::addNamed;

// Minimum caption widths shared by the rows of one column, so that their inputs start at the same
// x. Rows laid out by hand have to apply the same constant to their label.
constexpr int kTodoCaptionWidth = 110;
constexpr int kTodoRightCaptionWidth = 100;

// A date edit and its time edit, as the due and done blocks show them.
QWidget *todoDateRow(QWidget *parent, const char *name, const QString &caption, TKLPickDate *date,
                     TqvKLDateTimeEdit *time, QWidget *extra = nullptr)
{
    date->setFixedWidth(110);
    // The row shows its widgets in list order. An extra widget goes to the end, behind the time;
    // without one the row holds just the date, "um" and the time.
    QList<QWidget *> widgets{date, new QLabel(QStringLiteral("um"), parent), time};
    if (extra)
        widgets << extra;
    return timeentrywidgets::captionRow(parent, name, caption, widgets, kTodoCaptionWidth);
}

// Builds a button that works with or without a picture: the text is set first and stays visible
// unless an icon can be found. The default of -1 never matches an icon, so callers that leave it
// out get a text button.
QToolButton *todoIconButton(QWidget *parent, const char *name, const QString &text, const QString &hint,
                            int icon = -1)
{
    auto *b = timeentrywidgets::toolButton(parent, name, text, hint);
    b->setAutoRaise(false);
    KLTodoEditSetButtonIcon(b, icon);
    return b;
}

} // namespace todoeditform

using namespace todoeditform;

// Looks up an icon by its position and returns an empty QIcon when there is no list or the index
// is outside it. With 10 icons, 0 to 9 are valid, while -1 and 10 give the empty icon.
QIcon KLTodoEditButtonIcon(int index)
{
    const TKLImageList *icons = GetGuiIconList(false);
    return icons && index >= 0 && index < icons->count() ? icons->icon(index) : QIcon();
}

// Switches the button to its picture only when there is one. With an empty icon it returns before
// touching the button, which then keeps its text; otherwise the text remains set but is no longer
// drawn.
void KLTodoEditSetButtonIcon(QToolButton *button, int index)
{
    const QIcon icon = KLTodoEditButtonIcon(index);
    if (icon.isNull())
        return;
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

KL_DEFINE_SLOT(KLTodoEditNotesListHook)

KL_DEFINE_SLOT(KLTodoEditDocumentsListHook)

KL_DEFINE_SLOT(KLTodoEditEmailPreviewHook)

TFrmTodoEdit::TFrmTodoEdit(QWidget *owner)
    : TfrmKLBase(owner, QString::fromLatin1(KLTodoEditSection))
{
    // Raised before anything else, so the flag is already on when the controls are built, filled
    // and wired below.
    m_noEvents = true;
    m_session = std::make_unique<TKLTaskEditSession>(KLDBMainConnection());
    m_rights = KLCurrentTodoEditRights();
    m_env = KLCurrentTodoEditEnvironment();
    setWindowTitle(QStringLiteral("Aufgabe"));
    setMinimumSize(760, 560);
    // The order matters: fillStateBox and connectChanges use the control pointers without checks,
    // so buildControls has to have created them. Connecting last also keeps the initial filling of
    // the boxes from counting as changes to the task.
    buildControls();
    fillStateBox();
    connectChanges();
    // findChildren searches through all levels, so nested inputs are covered as well. Only widgets
    // that exist now get the filter; one created later has to install it itself.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    m_settings = KLReadTodoEditSettings(900, 680, 260);
    // A size below the form's minimum is raised to it: a width of 700 from the settings becomes
    // 760, while 900 is used as it is.
    resize(std::max(m_settings.width, minimumWidth()), std::max(m_settings.height, minimumHeight()));
    ReadSettings();
}

// The body runs before the base class deletes the child widgets, so cbCategory is still valid
// here.
TFrmTodoEdit::~TFrmTodoEdit()
{
    // The picture list is shared by every category box.
    cbCategory->SetImages(nullptr);
}

// Stacks the form from top to bottom: message, the two columns, state bar, pages, buttons. Each
// part is built by its own method, which stores the controls in members for the handlers to use.
void TFrmTodoEdit::buildControls()
{
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(6, 6, 6, 6);
    form->setSpacing(4);

    lbMessageReadOnly = addNamed(new TqvKLLabelMessage(this), "lbMessageReadOnly");
    lbMessageReadOnly->SetMessageType(kllbmtWarningSmall);
    lbMessageReadOnly->setWordWrap(true);
    lbMessageReadOnly->setText(KLTodoReadOnlyProjectMessage());
    // The text is set in advance and the label hidden; a hidden widget takes no room in the
    // layout, so the columns move up to the top edge.
    lbMessageReadOnly->hide();
    form->addWidget(lbMessageReadOnly);

    paTop = addNamed(new QWidget(this), "paTop");
    auto *top = new QHBoxLayout(paTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(12);
    // The stretch factors 3 and 2 share out the width, as far as the minimum sizes allow: of 762
    // pixels, 12 go to the spacing, about 450 to the left column and 300 to the right.
    top->addWidget(buildLeftColumn(paTop), 3);
    top->addWidget(buildRightColumn(paTop), 2);
    form->addWidget(paTop);
    form->addWidget(buildStatusPanel(this));

    // This creates pc, so it has to run before the page control is added to the layout. The
    // stretch of 1 there gives the pages the height left over when the form grows.
    buildPages();
    form->addWidget(pc, 1);
    form->addWidget(buildButtons(this));
}

// Builds the rows from the subject down to the person in charge and returns the finished column.
// The client and done rows are created like the others but start hidden, so code may use their
// controls at any time and only has to switch the row's visibility.
QWidget *TFrmTodoEdit::buildLeftColumn(QWidget *parent)
{
    auto *col = addNamed(new QWidget(parent), "paLeft");
    auto *cl = new QVBoxLayout(col);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(3);

    // the client and project labels carry the client-filter popup
    auto *filterMenu = new QMenu(this);
    // One action serves both labels. Its click is connected once in connectChanges, not per label.
    miClientfilter = filterMenu->addAction(QStringLiteral("Kundenfilter für Projekt"));
    miClientfilter->setObjectName(QStringLiteral("miClientfilter"));
    miClientfilter->setCheckable(true);
    // Takes the first label found in the row; a row without a label simply gets no menu. The inner
    // handler copies the label and menu pointers, because it runs long after this lambda is gone.
    auto withFilterMenu = [this, filterMenu](QWidget *row) {
        if (auto *label = row->findChild<QLabel *>()) {
            label->setContextMenuPolicy(Qt::CustomContextMenu);
            // The tick is brought up to date each time the menu opens. setChecked emits toggled
            // but not triggered, so this does not run miClientfilterClick, which is connected to
            // triggered.
            connect(label, &QWidget::customContextMenuRequested, this, [this, label, filterMenu](const QPoint &at) {
                // pmFilterPopup: ticked while the client panel shows
                miClientfilter->setChecked(paClient->isVisible());
                filterMenu->popup(label->mapToGlobal(at));
            });
        }
    };

    auto *subjectRow = new QWidget(col);
    auto *sl = new QHBoxLayout(subjectRow);
    sl->setContentsMargins(0, 0, 0, 0);
    edSubject = addNamed(new TKLPickTodoTemplate(subjectRow), "edSubject");
    edSubject->setMaxLength(128);
    edSubject->SetCheckOnExit(false);
    auto *lbSubject = new QLabel(QStringLiteral("&Aufgabe / Betreff"), subjectRow);
    lbSubject->setObjectName(QStringLiteral("lbSubject"));
    // This row is laid out by hand because it carries a third widget, the template label, so it
    // sets the caption width itself.
    lbSubject->setMinimumWidth(kTodoCaptionWidth);
    // The buddy makes the label's shortcut, Alt+A, move the focus to the subject.
    lbSubject->setBuddy(edSubject);
    lbTemplate = addNamed(new QLabel(QStringLiteral("Vorlage"), subjectRow), "lbTemplate");
    // The label's font is changed on a copy and set back, which keeps the family and size it had.
    QFont bold = lbTemplate->font();
    bold.setBold(true);
    lbTemplate->setFont(bold);
    lbTemplate->hide();
    sl->addWidget(lbSubject);
    // The stretch lets the edit take the free width, including the room of the template label
    // while that is hidden.
    sl->addWidget(edSubject, 1);
    sl->addWidget(lbTemplate);
    cl->addWidget(subjectRow);

    cbClient = addNamed(new TKLPickClient(col), "cbClient");
    cbClient->setToolTip(QStringLiteral("Kundenfilter für Projektauswahl"));
    paClient = timeentrywidgets::captionRow(col, "paClient", QStringLiteral("&Kunde"), {cbClient}, kTodoCaptionWidth);
    withFilterMenu(paClient);
    paClient->hide();
    cl->addWidget(paClient);

    cbProject = addNamed(new TKLPickProject(col), "cbProject");
    cbProject->setToolTip(QStringLiteral("Für welches Projekt soll der Eintrag hinterlegt werden"));
    cbProject->SetDisplayOptions({dopShowClientname, dopShowParentProjectname, dopShowProjectnumber, dopShowProjectsOfAllUsers, dopFilterByUser,
                                  dopFilterByClient});
    paProject = timeentrywidgets::captionRow(col, "paProject", QStringLiteral("&Projekt"), {cbProject}, kTodoCaptionWidth);
    // captionRow returns only the row, so its label is looked up by type. The row has to contain a
    // QLabel, as the pointer is used right away.
    lbProject = paProject->findChild<QLabel *>();
    lbProject->setObjectName(QStringLiteral("lbProject"));
    withFilterMenu(paProject);
    cl->addWidget(paProject);

    paCreated = addNamed(new QWidget(col), "paCreated");
    auto *crl = new QHBoxLayout(paCreated);
    crl->setContentsMargins(0, 0, 0, 0);
    cbSender = addNamed(new TKLPickUser(paCreated), "cbSender");
    edDateCreated = addNamed(new TKLPickDate(paCreated), "edDateCreated");
    edDateCreated->setFixedWidth(110);
    edTimeCreated = timeentrywidgets::timeEdit(paCreated, "edTimeCreated");
    auto *lbSender = new QLabel(QStringLiteral("Erstellt von"), paCreated);
    lbSender->setObjectName(QStringLiteral("lbSender"));
    // Two captions and three inputs share this row, so it is built by hand too and lines up with
    // the others through the same minimum width.
    lbSender->setMinimumWidth(kTodoCaptionWidth);
    crl->addWidget(lbSender);
    crl->addWidget(cbSender, 1);
    crl->addWidget(new QLabel(QStringLiteral("Erstellt am"), paCreated));
    crl->addWidget(edDateCreated);
    crl->addWidget(new QLabel(QStringLiteral("um"), paCreated));
    crl->addWidget(edTimeCreated);
    cl->addWidget(paCreated);

    PaDue = addNamed(new QWidget(col), "PaDue");
    auto *dl = new QVBoxLayout(PaDue);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(3);
    edToBeDoneFrom = addNamed(new TKLPickDate(PaDue), "edToBeDoneFrom");
    edToBeDoneFromTime = timeentrywidgets::timeEdit(PaDue, "edToBeDoneFromTime");
    btnReminderStart = addNamed(new TqvKLButtonReminder(PaDue), "btnReminderStart");
    btnReminderStart->setTablename(QStringLiteral("todo"));
    // Both reminder buttons name the same table; the purpose is what tells the start reminder from
    // the due one.
    btnReminderStart->setPurpose(QStringLiteral("Aufgabe beginnt"));
    btnReminderStart->setToolTip(QStringLiteral("Keine Erinnerung"));
    btnReminderStart->setMaximumWidth(64);
    dl->addWidget(todoDateRow(PaDue, "paToBeDoneFrom", QStringLiteral("&Erledigen ab"), edToBeDoneFrom,
                              edToBeDoneFromTime, btnReminderStart));
    edToBeDoneTill = addNamed(new TKLPickDate(PaDue), "edToBeDoneTill");
    edToBeDoneTillTime = timeentrywidgets::timeEdit(PaDue, "edToBeDoneTillTime");
    btnReminderDue = addNamed(new TqvKLButtonReminder(PaDue), "btnReminderDue");
    btnReminderDue->setTablename(QStringLiteral("todo"));
    btnReminderDue->setPurpose(QStringLiteral("Aufgabe fällig"));
    btnReminderDue->setToolTip(QStringLiteral("Keine Erinnerung"));
    btnReminderDue->setMaximumWidth(64);
    dl->addWidget(todoDateRow(PaDue, "paToBeDoneTill", QStringLiteral("Fälli&g am"), edToBeDoneTill,
                              edToBeDoneTillTime, btnReminderDue));
    cl->addWidget(PaDue);

    paDateDone = addNamed(new QWidget(col), "paDateDone");
    auto *ddl = new QVBoxLayout(paDateDone);
    ddl->setContentsMargins(0, 0, 0, 0);
    edDoneDate = addNamed(new TKLPickDate(paDateDone), "edDoneDate");
    edDoneTime = timeentrywidgets::timeEdit(paDateDone, "edDoneTime");
    btnReopen = addNamed(new QPushButton(QStringLiteral("&Wiedereröffnen"), paDateDone), "btnReopen");
    btnReopen->setToolTip(QStringLiteral("Aufgabe wiedereröffnen"));
    // The reopen button takes the place that the reminder buttons have in the rows above, as the
    // extra widget behind the time.
    ddl->addWidget(todoDateRow(paDateDone, "paDoneDate", QStringLiteral("Er&ledigt am"), edDoneDate, edDoneTime, btnReopen));
    paDateDone->hide();
    cl->addWidget(paDateDone);

    cbUser = addNamed(new TKLPickUser(col), "cbUser");
    cbUser->setToolTip(QStringLiteral("Wird erstellt für"));
    cbUser->setEmptyUserText(QStringLiteral("< Aufgabenpool >"));
    // An empty choice reads as the task pool here, whereas the box for the person in charge below
    // shows "< Ohne >". The two boxes are of the same type and differ in this wording.
    cbUser->SetEmptyText(QStringLiteral("< Aufgabenpool >"));
    paUser = timeentrywidgets::captionRow(col, "paUser", QStringLiteral("&Bearbeiter"), {cbUser}, kTodoCaptionWidth);
    cl->addWidget(paUser);
    cbUserInCharge = addNamed(new TKLPickUser(col), "cbUserInCharge");
    cbUserInCharge->setEmptyUserText(QStringLiteral("< Ohne >"));
    cbUserInCharge->SetEmptyText(QStringLiteral("< Ohne >"));
    paUserInCharge = timeentrywidgets::captionRow(col, "paUserInCharge", QStringLiteral("&Verantwortlicher"),
                                                  {cbUserInCharge}, kTodoCaptionWidth);
    cl->addWidget(paUserInCharge);
    // Takes up the spare height, so the rows stay together at the top when some of them are hidden
    // or shown.
    cl->addStretch();
    return col;
}

// Builds the right column in the same way, with its own caption width. Small buttons sit behind
// the inputs they belong to, inside the same caption row, so hiding a row hides its button as
// well.
QWidget *TFrmTodoEdit::buildRightColumn(QWidget *parent)
{
    auto *col = addNamed(new QWidget(parent), "paRight");
    auto *cl = new QVBoxLayout(col);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(3);

    edTodoNumber = addNamed(new QLineEdit(col), "edTodoNumber");
    edTodoNumber->setReadOnly(true);
    edTodoNumber->setMaximumWidth(90);
    // No icon number is passed, so this button keeps its text.
    btnShowBarcode = todoIconButton(col, "btnShowBarcode", QStringLiteral("|||"), QStringLiteral("Barcode der Aufgabe anzeigen"));
    paTodoNumber = timeentrywidgets::captionRow(col, "paTodoNumber", QStringLiteral("ID"), {edTodoNumber, btnShowBarcode},
                                                kTodoRightCaptionWidth);
    cl->addWidget(paTodoNumber);

    cbTodogroup = addNamed(new TqvKLSQLComboBox(col), "cbTodogroup");
    const TKLTodoStatement groups = KLTodoGroupListSQL();
    // The SQL text and its parameters come from one statement and have to be set together, since
    // the parameters belong to the placeholders of exactly this text.
    cbTodogroup->SetSQL({groups.sql});
    cbTodogroup->SetParams(groups.params);
    cbTodogroup->SetKeyFieldname(QStringLiteral("todogroup_nr"));
    cbTodogroup->SetDisplayFieldname(QStringLiteral("groupname"));
    cbTodogroup->SetEmptyText(QStringLiteral("< Ohne >"));
    // Gives the "< Ohne >" entry a key of its own. fromUtf16 without a length reads up to the
    // terminating zero, so the constant has to be zero-terminated.
    cbTodogroup->SetEmptyGUID(QString::fromUtf16(KLNoneUserNr));
    btnNewTodogroup = todoIconButton(col, "btnNewTodogroup", QStringLiteral("+"), QStringLiteral("Neues Aufgabenpaket anlegen"));
    paTodogroup = timeentrywidgets::captionRow(col, "paTodogroup", QStringLiteral("Aufgabenpaket"),
                                               {cbTodogroup, btnNewTodogroup}, kTodoRightCaptionWidth);
    // The row is hidden, but its box is fully set up, so showing it later needs no more than a
    // change of visibility.
    paTodogroup->hide();
    cl->addWidget(paTodogroup);

    cbPriority = addNamed(new QComboBox(col), "cbPriority");
    // Filling an empty combo box selects its first entry and emits currentIndexChanged. That
    // signal is connected only later, in connectChanges, so the filling does not reach changed().
    cbPriority->addItems(KLTodoPriorityItems());
    cl->addWidget(timeentrywidgets::captionRow(col, "paPriority", QStringLiteral("P&riorität"), {cbPriority},
                                               kTodoRightCaptionWidth));

    cbCategory = addNamed(new TqvKLSQLComboBox(col), "cbCategory");
    const TKLTodoStatement categories = KLTodoCategoryListSQL();
    cbCategory->SetSQL({categories.sql});
    cbCategory->SetParams(categories.params);
    cbCategory->SetKeyFieldname(QStringLiteral("todocategory_nr"));
    cbCategory->SetDisplayFieldname(QStringLiteral("categoryname"));
    cbCategory->SetEmptyText(QStringLiteral("< Ohne >"));
    cbCategory->SetEmptyGUID(QString::fromUtf16(KLNoneUserNr));
    // The coloured squares of the categories, in the order of their names as
    // the list reads them.
    if (TKLImageList *images = GetTodoCategoryIconList()) {
        // Runs for every dialog that opens and refills the shared list before the box gets it.
        // Without a list the box is left without pictures.
        KLFillTodoCategoryImages(*images);
        cbCategory->SetImages(images);
        cbCategory->SetRenumberImageindex(true);
    }
    btnEditCategory = todoIconButton(col, "btnEditCategory", QStringLiteral("…"), QStringLiteral("Aufgabenkategorien verwalten"));
    cl->addWidget(timeentrywidgets::captionRow(col, "paCategory", QStringLiteral("&Kategorie"), {cbCategory, btnEditCategory},
                                               kTodoRightCaptionWidth));

    const QString durationHint = QStringLiteral("Eingabebeispiele: 1.5, 8h 20m, 30min, 2:25");
    edMinutesEstimated = timeentrywidgets::durationEdit(col, "edMinutesEstimated", klddmTextualShort);
    edMinutesEstimated->setToolTip(durationHint);
    paMinutesEstimated = timeentrywidgets::captionRow(col, "paMinutesEstimated", QStringLiteral("Zeit geschätzt"),
                                                      {edMinutesEstimated}, kTodoRightCaptionWidth);
    cl->addWidget(paMinutesEstimated);
    edMinutesNeeded = timeentrywidgets::durationEdit(col, "edMinutesNeeded", klddmTextualShort);
    edMinutesNeeded->setToolTip(durationHint);
    // "Z" is what the button shows if the stopwatch icon cannot be found.
    btnTimestampsView = todoIconButton(col, "btnTimestampsView", QStringLiteral("Z"), QStringLiteral("Zeitstempel ansehen"),
                                       kTodoIconStopwatch);
    paMinutesNeeded = timeentrywidgets::captionRow(col, "paMinutesNeeded", QStringLiteral("Zeit benötigt"),
                                                   {edMinutesNeeded, btnTimestampsView}, kTodoRightCaptionWidth);
    cl->addWidget(paMinutesNeeded);
    cl->addStretch();
    return col;
}

// Builds the bar with state, progress, comment and the note switch. The state box stays empty
// here; fillStateBox adds its entries once all controls exist.
QWidget *TFrmTodoEdit::buildStatusPanel(QWidget *parent)
{
    paStatusPanel = addNamed(new QWidget(parent), "paStatusPanel");
    auto *l = new QHBoxLayout(paStatusPanel);
    l->setContentsMargins(0, 2, 0, 2);
    cbTaskstate = addNamed(new QComboBox(paStatusPanel), "cbTaskstate");
    cbTaskstate->setMinimumWidth(170);
    auto *lbState = new QLabel(QStringLiteral("Stat&us"), paStatusPanel);
    lbState->setBuddy(cbTaskstate);
    l->addWidget(lbState);
    l->addWidget(cbTaskstate);
    edProgress = addNamed(new QSpinBox(paStatusPanel), "edProgress");
    // The spin box holds values to this range: setting 120 from code gives 100, and -5 gives 0.
    edProgress->setRange(0, 100);
    edProgress->setSuffix(QStringLiteral(" %"));
    auto *lbProgress = new QLabel(QStringLiteral("&Fortschritt"), paStatusPanel);
    lbProgress->setBuddy(edProgress);
    l->addWidget(lbProgress);
    l->addWidget(edProgress);
    // Label and box share a container, so the comment can be shown or hidden as one piece. It also
    // takes the spare width of the bar.
    paComment = addNamed(new QWidget(paStatusPanel), "paComment");
    auto *cml = new QHBoxLayout(paComment);
    cml->setContentsMargins(0, 0, 0, 0);
    cbTaskStateComment = addNamed(new TqvKLMRUComboBox(paComment), "cbTaskStateComment");
    // Free text has to be possible, and connectChanges listens to editTextChanged, which reports
    // typing in the line edit.
    cbTaskStateComment->setEditable(true);
    cbTaskStateComment->SetSection(QStringLiteral("MRUTaskStateComment"));
    cml->addWidget(new QLabel(QStringLiteral("Bemerkung"), paComment));
    cml->addWidget(cbTaskStateComment, 1);
    l->addWidget(paComment, 1);
    chkbxAddNoteOnStateChange = addNamed(new QCheckBox(QStringLiteral("Neue Notiz anlegen"), paStatusPanel),
                                         "chkbxAddNoteOnStateChange");
    chkbxAddNoteOnStateChange->setToolTip(QStringLiteral("Die Statusänderung wird automatisch als Notiz angehängt"));
    l->addWidget(chkbxAddNoteOnStateChange);
    return paStatusPanel;
}

void TFrmTodoEdit::fillStateBox()
{
    // the active states in their order, as the state table holds them
    if (KLTaskstateComboStates().isEmpty()) {
        // The table is read only while no states are known, so a dialog opened later normally does
        // without the query. A failed read must not stop the dialog from opening, which is why the
        // exception ends here and the box is filled in either case.
        try {
            KLReadTaskstates(KLDBMainConnection());
        } catch (const std::exception &) {
            // no table to read: the box offers what the cache has
        }
    }
    KLFillTaskstateCombo(cbTaskstate, nullptr);
}

void TFrmTodoEdit::buildPages()
{
    pc = addNamed(new QTabWidget(this), "pc");
    pc->setUsesScrollButtons(true);
    tsText = addNamed(new QWidget(pc), "tsText");
    tsNotes = addNamed(new QWidget(pc), "tsNotes");
    tsDocuments = addNamed(new QWidget(pc), "tsDocuments");
    tsTimes = addNamed(new QWidget(pc), "tsTimes");
    tsUserdefined = addNamed(new QWidget(pc), "tsUserdefined");
    tsEmail = addNamed(new QWidget(pc), "tsEmail");
    // The position in this array is the page number: it picks the caption and is the index that
    // pcActiveChange receives. Reordering or inserting a page means changing KLTodoEditPageCaption
    // to match, and KLTodoEditPageCount must not exceed the entries here.
    QWidget *pages[] = {tsText, tsNotes, tsDocuments, tsTimes, tsUserdefined, tsEmail};
    for (int i = 0; i < KLTodoEditPageCount; ++i)
        pc->addTab(pages[i], KLTodoEditPageCaption(i));
    // Each page widget is already a tab at this point and is filled in place. The builders have to
    // run before the ruler's popup is wired further down, because rvRuler must exist by then.
    buildTextPage(tsText);
    buildNotesPage(tsNotes);
    buildDocumentsPage(tsDocuments);
    buildTimesPage(tsTimes);
    auto *ul = new QVBoxLayout(tsUserdefined);
    ul->setContentsMargins(4, 4, 4, 4);
    // The control fills the whole page, and its edits reach changed() through the connection to
    // OnFieldValueChanged.
    Userdefs = addNamed(new TqvKLUserdefinedFields(tsUserdefined), "Userdefs");
    Userdefs->SetTablename(QStringLiteral("todos"));
    Userdefs->SetFieldCount(5);
    ul->addWidget(Userdefs, 1);
    buildEmailPage(tsEmail);

    // the input format sits at the right end of the tab row
    paTextformat = addNamed(new QWidget(pc), "paTextformat");
    auto *fl = new QHBoxLayout(paTextformat);
    fl->setContentsMargins(4, 0, 2, 0);
    cbTextformat = addNamed(new QComboBox(paTextformat), "cbTextformat");
    cbTextformat->addItems(KLTodoTextformatItems());
    cbTextformat->setToolTip(QStringLiteral("Eingabeformat für Text"));
    fl->addWidget(new QLabel(QStringLiteral("Eingabeformat:"), paTextformat));
    fl->addWidget(cbTextformat);
    // The corner widget belongs to the page control, not to a page, so the box keeps its place
    // when the user changes tabs.
    pc->setCornerWidget(paTextformat, Qt::TopRightCorner);

    // pmToolbarPopup: the page control's popup with the toolbar and ruler switches
    auto *toolbarMenu = new QMenu(this);
    miShowToolbar = toolbarMenu->addAction(QStringLiteral("Werkzeugleiste anzeigen"));
    miShowToolbar->setObjectName(QStringLiteral("miShowToolbar"));
    miShowToolbar->setCheckable(true);
    miShowRuler = toolbarMenu->addAction(QStringLiteral("Lineal anzeigen"));
    miShowRuler->setObjectName(QStringLiteral("miShowRuler"));
    miShowRuler->setCheckable(true);
    pc->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The ticks are taken from m_settings at each opening, so they are right even if the settings
    // changed elsewhere. The point is relative to the widget that was clicked, so it has to be
    // mapped by that same widget; mapping a ruler point through the tab bar would open the menu in
    // the wrong place.
    const auto popupAt = [this, toolbarMenu](QWidget *where, const QPoint &at) {
        miShowToolbar->setChecked(m_settings.showToolbar);
        miShowRuler->setChecked(m_settings.showRuler);
        toolbarMenu->popup(where->mapToGlobal(at));
    };
    connect(pc->tabBar(), &QWidget::customContextMenuRequested, this,
            [this, popupAt](const QPoint &at) { popupAt(pc->tabBar(), at); });
    // the ruler offers the same switches
    rvRuler->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rvRuler, &QWidget::customContextMenuRequested, this, [this, popupAt](const QPoint &at) { popupAt(rvRuler, at); });
    // The setting is stored first, so that UpdateControls already sees the new value.
    connect(miShowToolbar, &QAction::triggered, this, [this](bool on) {
        m_settings.showToolbar = on;
        UpdateControls();
    });
    // Unlike the toolbar switch, this one sets the visibility directly and does not go through
    // UpdateControls.
    connect(miShowRuler, &QAction::triggered, this, [this](bool on) {
        m_settings.showRuler = on;
        rvRuler->setVisible(on);
    });
}

// Builds the bottom bar: tool buttons at the left, then free space, then the buttons that finish
// the dialog. Print, import and the progress bar are created hidden, so they leave no gap until
// they are shown.
QWidget *TFrmTodoEdit::buildButtons(QWidget *parent)
{
    auto *bar = addNamed(new QWidget(parent), "paButtons");
    auto *l = new QHBoxLayout(bar);
    l->setContentsMargins(0, 4, 0, 0);
    btnHelp = addNamed(new QPushButton(QStringLiteral("Hilfe"), bar), "btnHelp");
    btnSendToOutlook = todoIconButton(bar, "btnSendToOutlook", QStringLiteral("@"), QStringLiteral("An Outlook senden"), kbiMail);
    // The letter is only the fallback for a missing icon; the tooltip carries the full meaning.
    btnSave = todoIconButton(bar, "btnSave", QStringLiteral("S"),
                             QStringLiteral("Aufgabe speichern ohne den Dialog zu schließen (Strg+S)"), kbiSaveInto);
    btnPrint = todoIconButton(bar, "btnPrint", QStringLiteral("D"), QStringLiteral("Aufgabe drucken"), kbiPrint);
    btnPrint->hide();
    btnStartTodo = todoIconButton(bar, "btnStartTodo", QStringLiteral("▶"), QStringLiteral("Zeit für Aufgabe stoppen"), kbiStart);
    btnImport = addNamed(new QPushButton(QStringLiteral("Import Html"), bar), "btnImport");
    btnImport->hide();
    // Connected right here, unlike the other buttons of this bar, which get their handlers in
    // connectChanges.
    connect(btnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
    pbEditor = addNamed(new QProgressBar(bar), "pbEditor");
    pbEditor->setMaximumWidth(120);
    pbEditor->hide();
    // The doubled ampersand shows one "&", and the single one marks the shortcut: the button reads
    // "Speichern & Neu" and answers to Alt+N.
    btnSaveAndNew = addNamed(new QPushButton(QStringLiteral("Speichern && &Neu"), bar), "btnSaveAndNew");
    btnSaveAndNew->setToolTip(QStringLiteral("Änderungen speichern und neuen Datensatz anlegen"));
    btnOk = addNamed(new QPushButton(QStringLiteral("&Speichern"), bar), "btnOk");
    // Enter in an input of the dialog presses this button, as long as the input does not use the
    // key itself.
    btnOk->setDefault(true);
    btnCancel = addNamed(new QPushButton(QStringLiteral("Abbruch"), bar), "btnCancel");
    l->addWidget(btnHelp);
    l->addWidget(btnSendToOutlook);
    l->addWidget(btnSave);
    l->addWidget(btnPrint);
    l->addWidget(btnStartTodo);
    l->addStretch();
    l->addWidget(btnImport);
    l->addWidget(pbEditor);
    l->addWidget(btnSaveAndNew);
    l->addWidget(btnOk);
    l->addWidget(btnCancel);
    return bar;
}

// Wires all inputs in one place. The project's own controls mostly take a handler by assignment,
// which replaces an earlier one, while Qt signals are connected and add up; assigning OnChange
// again elsewhere would therefore cut off the refresh set here.
void TFrmTodoEdit::connectChanges()
{
    // edSubjectChange: every input that changes the task refreshes the controls
    auto update = [this] { changed(); };
    edSubject->OnChange = [update](QObject *) { update(); };
    // Picking an entry gets its own handler besides the plain text change, since a chosen template
    // is more than typed text.
    edSubject->OnSelectionChanged = [this](QObject *) { edSubjectSelectionChanged(); };
    cbProject->OnSelectionChanged = [this](QObject *) { cbProjectSelectionChanged(); };
    cbProject->OnBeforeSelectionDialog = [this](QObject *) { restrictProjectPicker(); };
    cbClient->OnSelectionChanged = [this](QObject *) { cbClientSelectionChanged(); };
    cbUser->OnSelectionChanged = [update](QObject *) { update(); };
    cbUserInCharge->OnSelectionChanged = [update](QObject *) { update(); };
    // Dates, times and reminder buttons each report through a callback of their own signature,
    // hence three loops with the same body.
    for (TKLPickDate *d : {edToBeDoneFrom, edToBeDoneTill, edDoneDate})
        d->OnChange = [update](TKLPickDate *) { update(); };
    for (TqvKLDateTimeEdit *t : {edToBeDoneFromTime, edToBeDoneTillTime, edDoneTime})
        t->OnDatetimeChange = [update](TqvKLDateTimeEdit *) { update(); };
    for (TqvKLButtonReminder *b : {btnReminderStart, btnReminderDue})
        b->OnClick = [update](QObject *) { update(); };
    edToBeDoneTill->installEventFilter(this);
    edToBeDoneTillTime->installEventFilter(this);
    // The lambda takes no arguments, so Qt drops the index or text that the signals carry.
    // currentIndexChanged and editTextChanged also fire when code sets a value, so loading a task
    // can reach changed() as well.
    connect(cbPriority, &QComboBox::currentIndexChanged, this, update);
    connect(cbCategory, &TqvKLSQLComboBoxCustom::OnChange, this, update);
    connect(cbTodogroup, &TqvKLSQLComboBoxCustom::OnChange, this, update);
    connect(edMinutesEstimated, &QComboBox::editTextChanged, this, update);
    connect(cbTaskStateComment, &QComboBox::editTextChanged, this, update);
    // activated comes only from a choice by the user, even of the entry already selected. Setting
    // the state from code therefore does not run cbTaskstateChange.
    connect(cbTaskstate, &QComboBox::activated, this, [this] { cbTaskstateChange(); });
    // valueChanged also fires when code sets a different number, so edProgressChange has to expect
    // calls that do not come from the user; setting the same number again emits nothing.
    connect(edProgress, &QSpinBox::valueChanged, this, [this] { edProgressChange(); });
    connect(cbTextformat, &QComboBox::activated, this, [this] { cbTextformatChange(); });
    connect(Userdefs, &TqvKLUserdefinedFields::OnFieldValueChanged, this, update);
    connect(chkbxTextbaustein, &QCheckBox::toggled, this, update);
    connect(btnReopen, &QPushButton::clicked, this, [this] { btnReopenClick(); });
    // Must stay on triggered: with toggled, merely opening the popup could run the handler,
    // because the tick is set at that moment.
    connect(miClientfilter, &QAction::triggered, this, [this] { miClientfilterClick(); });
    connect(btnNewTodogroup, &QToolButton::clicked, this, [this] { btnNewTodogroupClick(); });
    // The dialog does not open the category management itself. It only emits the signal, and a
    // click has no effect unless a receiver is connected.
    connect(btnEditCategory, &QToolButton::clicked, this, [this] { Q_EMIT CategoryManagementRequested(); });
    connect(btnTimestampsView, &QToolButton::clicked, this, [this] { btnTimestampsViewClick(); });
    connect(btnShowBarcode, &QToolButton::clicked, this, [this] { btnShowBarcodeClick(); });
    // The topic is read at the click, not when connecting, so help follows the current content of
    // m_controls.
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(m_controls.helpTopic); });
    connect(btnPrint, &QToolButton::clicked, this, [this] { btnPrintClick(); });
    // Five buttons share one handler, which learns from the pointer which of them was pressed. A
    // further button that saves belongs here too, with its own case in btnOkClick.
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(btnOk); });
    connect(btnSave, &QToolButton::clicked, this, [this] { btnOkClick(btnSave); });
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { btnOkClick(btnSaveAndNew); });
    connect(btnSendToOutlook, &QToolButton::clicked, this, [this] { btnOkClick(btnSendToOutlook); });
    connect(btnStartTodo, &QToolButton::clicked, this, [this] { btnOkClick(btnStartTodo); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { cancelClick(); });
    // Adding the first tab makes it current and emits currentChanged(0). As the pages are already
    // in place when this connection is made, pcActiveChange is not called during construction by
    // that signal.
    connect(pc, &QTabWidget::currentChanged, this, [this](int index) { pcActiveChange(index); });
}

} // namespace kl
