// The project dialog: its controls, pages, keys, settings and the entry
// procedures. Loading and showing: projecteditdialogload.cpp; the refresh,
// the save and the handlers of the general page: projecteditdialogsave.cpp.

#include "projecteditdialog.h"

#include "enumcaptions.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_colorpicker.h"
#include "kl_durationedit.h"
#include "kl_iconlists.h"
#include "kl_label.h"
#include "kl_notifier.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_progressbar.h"
#include "kl_reminderbutton.h"
#include "kl_securitybutton.h"
#include "kl_sqlcombobox.h"
#include "kladconnection.h"
#include "klhelp.h"
#include "lookups.h"
#include "klentities.h"
#include "kluserparams.h"
#include "configuration.h"
#include "dbbuiltin.h"
#include "kl_emailreport.h"
#include "klfuncs_misc.h"
#include "projecteditbilling.h"
#include "projecteditlists.h"
#include "projecteditmore.h"
#include "projecteditpersons.h"
#include "projectstreeactions.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"
#include "states.h"
#include "timeentrywidgets.h"
#include "timestampeditdialog.h"
#include "users.h"

#include <QApplication>
#include <QCheckBox>
#include <QHideEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace projecteditdialog {


// Builds a combo box from a fixed list of texts, kept in the order given. The entries carry no
// item data, so code that reads the choice has only the index or the text to go by, and reordering
// the list shifts the index of the entries behind it.
QComboBox *peFixedList(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = timeentrywidgets::addNamed(new QComboBox(parent), name);
    c->addItems(items);
    // The size hint comes from twelve characters plus an icon instead of the longest entry, so a
    // long caption in the list cannot widen the whole column.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(12);
    return c;
}

// Creates a titled group box that already has a vertical layout. peBoxLayout relies on this
// layout, so a change of the layout type here must be made there as well.
QGroupBox *peBox(QWidget *parent, const char *name, const QString &title)
{
    auto *g = timeentrywidgets::addNamed(new QGroupBox(title, parent), name);
    auto *l = new QVBoxLayout(g);
    l->setContentsMargins(6, 4, 6, 4);
    l->setSpacing(3);
    return g;
}

QVBoxLayout *peBoxLayout(QGroupBox *g)
{
    // The cast is unchecked: it holds only for boxes made by peBox, whose layout is a QVBoxLayout,
    // and while nobody replaces that layout.
    return static_cast<QVBoxLayout *>(g->layout());
}

QLineEdit *peReadOnlyEdit(QWidget *parent, const char *name, int width)
{
    auto *e = timeentrywidgets::addNamed(new QLineEdit(parent), name);
    e->setReadOnly(true);
    // The field is skipped by the tab key, but a mouse click still focuses it, so its text can be
    // selected and copied.
    e->setFocusPolicy(Qt::ClickFocus);
    e->setFixedWidth(width);
    return e;
}

} // namespace projecteditdialog

using namespace projecteditdialog;

// The hook for the client dialog. readSettingsAtCreation asks once whether it is filled and hides
// the two client buttons if not, so it has to be set before a project dialog is constructed.
KL_DEFINE_SLOT(KLProjectEditClientDialogHook)

TfrmProjectEdit::TfrmProjectEdit(QWidget *owner)
    : TfrmKLBase(owner, QString::fromLatin1(KLProjectEditSection))
{
    // Set before anything else, so that changed() does nothing while the dialog is under
    // construction. The constructor does not clear the flag: when it returns, changes to the
    // controls still cause no refresh.
    m_noEvents = true;
    m_project = std::make_unique<TKLObjectProjectDB>(KLDBMainConnection());
    // Rights and settings are read before the controls are prepared, because
    // readSettingsAtCreation decides from both members which controls are visible or enabled.
    m_rights = KLCurrentProjectEditRights();
    m_settings = KLCurrentProjectEditSettings();
    setWindowTitle(QStringLiteral("Projekteigenschaften"));
    // The same limits are used again by the clamp in readSettingsAtCreation; change both places
    // together.
    setMinimumSize(850, 500);
    setMaximumSize(1600, 1024);
    // The order matters. buildStateList fills cbState and readSettingsAtCreation touches Persons,
    // pc and the buttons, so the controls must exist first. The signals are connected last, so
    // filling and presetting the controls runs no handler.
    buildControls();
    buildStateList();
    readSettingsAtCreation();
    connectChanges();
}

TfrmProjectEdit::~TfrmProjectEdit()
{
    // the pages reach back into the dialog: they go first
    m_pages.reset();
}

const TKLProjectData &TfrmProjectEdit::Fields() const
{
    // Hands out a reference to the live record, not a copy: it shows later changes to the record
    // and must not be kept beyond the life of the dialog.
    return m_project->fields;
}

void TfrmProjectEdit::buildControls()
{
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(6, 6, 6, 6);
    form->setSpacing(4);
    lbHeader = timeentrywidgets::addNamed(new QLabel(this), "lbHeader");
    QFont hf = lbHeader->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() + 2);
    lbHeader->setFont(hf);
    form->addWidget(lbHeader);

    pc = timeentrywidgets::addNamed(new QTabWidget(this), "pc");
    pc->setUsesScrollButtons(true);
    form->addWidget(pc, 1);

    // The page object must exist before the loop, since the default branch asks it for the widget
    // of each page that the dialog does not build itself.
    m_pages = std::make_unique<TKLProjectEditPages>(*this, this);
    // Every slot starts as null and is filled by page number in the loop, so later code can
    // address a page by its enum value, as the workgroup note below does.
    pages.assign(KLProjectEditPageCount, nullptr);
    for (int i = 0; i < KLProjectEditPageCount; ++i) {
        QWidget *page = nullptr;
        switch (TKLProjectEditPage(i)) {
        case TKLProjectEditPage::Allgemein:
            page = buildGeneralPage(pc);
            break;
        case TKLProjectEditPage::Mitarbeiter: {
            page = new QWidget(pc);
            auto *l = new QVBoxLayout(page);
            l->setContentsMargins(4, 4, 4, 4);
            Persons = KLCreateProjectEditPersons(page);
            l->addWidget(Persons);
            // An empty area below the persons section. The dialog puts nothing into it; ListArea
            // hands it out for this page.
            m_usersListArea = timeentrywidgets::addNamed(new QWidget(page), "paUserProjects");
            auto *ul = new QVBoxLayout(m_usersListArea);
            ul->setContentsMargins(0, 0, 0, 0);
            l->addWidget(m_usersListArea, 1);
            // Sections collected here get their Changed signal connected in connectChanges. A
            // section missing from the list would still be displayed, but its edits would not
            // refresh the dialog.
            sections.push_back(Persons);
            break;
        }
        case TKLProjectEditPage::Abrechnung: {
            page = new QWidget(pc);
            auto *l = new QVBoxLayout(page);
            l->setContentsMargins(4, 4, 4, 4);
            Billing = KLCreateProjectEditBilling(page);
            l->addWidget(Billing, 1);
            sections.push_back(Billing);
            break;
        }
        case TKLProjectEditPage::Weiteres: {
            page = new QWidget(pc);
            auto *l = new QVBoxLayout(page);
            l->setContentsMargins(4, 4, 4, 4);
            More = KLCreateProjectEditMore(page);
            l->addWidget(More, 1);
            sections.push_back(More);
            break;
        }
        default:
            // A page without a widget still gets an empty one, so no tab is left out and the tab
            // index stays equal to the page number.
            page = m_pages->PageWidget(i);
            if (!page)
                page = new QWidget(pc);
            break;
        }
        page->setObjectName(KLProjectEditPageObjectName(i));
        pages[size_t(i)] = page;
        // Tabs are added strictly in loop order, therefore the index in pc, the index in pages and
        // the value of TKLProjectEditPage are the same number.
        pc->addTab(page, KLProjectEditPageCaption(i));
    }
    // the note of the workgroups page sits above its list
    lbWorkgroupMissing = timeentrywidgets::addNamed(new TqvKLLabelMessage(pages[size_t(TKLProjectEditPage::Arbeitsgruppen)]),
                                  "lbWorkgroupMissing");
    lbWorkgroupMissing->SetMessageType(kllbmtWarningSmall);
    lbWorkgroupMissing->setText(QStringLiteral("Dem Projekt wurde noch keine Arbeitsgruppe zugeordnet!"));
    // The cast gives null when the page has no layout or one that is not a box layout. The label
    // then remains a plain child of the page, outside any layout.
    if (auto *wl = qobject_cast<QBoxLayout *>(pages[size_t(TKLProjectEditPage::Arbeitsgruppen)]->layout()))
        wl->insertWidget(0, lbWorkgroupMissing);
    lbWorkgroupMissing->hide();

    // the buttons
    auto *buttons = new QHBoxLayout;
    btnHelp = timeentrywidgets::addNamed(new QPushButton(QStringLiteral("Hilfe"), this), "btnHelp");
    btnStartProject = timeentrywidgets::addNamed(new QPushButton(QStringLiteral("Starten"), this), "btnStartProject");
    btnStartProject->setToolTip(QStringLiteral("Projekt starten und Dialog schliessen"));
    btnSave = timeentrywidgets::addNamed(new QPushButton(QStringLiteral("Übernehmen"), this), "btnSave");
    btnSave->setToolTip(QStringLiteral("Projektdaten speichern ohne den Dialog zu schließen"));
    btnOk = timeentrywidgets::addNamed(new QPushButton(QStringLiteral("&Speichern"), this), "btnOk");
    // The default button is the one that a plain Enter in an input field presses.
    btnOk->setDefault(true);
    btnCancel = timeentrywidgets::addNamed(new QPushButton(QStringLiteral("Schließen"), this), "btnCancel");
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnStartProject);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    form->addLayout(buttons);

    // The three saving buttons share one handler, which receives the button itself as argument.
    // The key handling in eventFilter calls it in the same way.
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(btnOk); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnOkClick(btnSave); });
    connect(btnStartProject, &QPushButton::clicked, this, [this] { btnOkClick(btnStartProject); });
    // The result is set first, so both ways out leave Rejected behind. A modal dialog must end
    // through reject() to leave its event loop, while a modeless one is simply closed.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        setResult(QDialog::Rejected);
        if (isModal())
            reject();
        else
            close();
    });
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        m_pages->ShowHelp();
    });
    // Comes after the loop, when all tabs are in place and the members behind ListArea
    // (m_usersListArea, Billing, More) are set.
    m_pages->Attach(pc);
}

QWidget *TfrmProjectEdit::buildGeneralPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *l = new QHBoxLayout(page);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(6);
    // The stretch factors share the width 5:4:4. With 980 pixels left after margins and gaps, the
    // columns get about 377, 302 and 302, as long as the minimum widths of their contents allow
    // it.
    l->addWidget(buildLeftColumn(page), 5);
    l->addWidget(buildMiddleColumn(page), 4);
    l->addWidget(buildRightColumn(page), 4);
    return page;
}

QWidget *TfrmProjectEdit::buildLeftColumn(QWidget *parent)
{
    auto *col = timeentrywidgets::addNamed(new QWidget(parent), "paLeft");
    col->setMinimumWidth(300);
    auto *cl = new QVBoxLayout(col);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(4);

    lbMessageNewSubProject = timeentrywidgets::addNamed(new TqvKLLabelMessage(col), "lbMessageNewSubProject");
    lbMessageNewSubProject->SetMessageType(kllbmtInfoSmall);
    lbMessageNewSubProject->setWordWrap(true);
    lbMessageNewSubProject->hide();
    cl->addWidget(lbMessageNewSubProject);

    gbZuordnung = peBox(col, "gbZuordnung", QStringLiteral("Zuordnung"));
    cbClient = timeentrywidgets::addNamed(new TKLPickClient(gbZuordnung), "cbClient");
    btnClientEdit = timeentrywidgets::toolButton(gbZuordnung, "btnClientEdit", QStringLiteral("…"), QStringLiteral("Kunde öffnen"));
    btnClientAdd = timeentrywidgets::toolButton(gbZuordnung, "btnClientAdd", QStringLiteral("+"), QStringLiteral("Neuen Kunden anlegen"));
    paClient = timeentrywidgets::captionRow(gbZuordnung, "paClient", QStringLiteral("&Kunde"), {cbClient, btnClientEdit, btnClientAdd}, 90);
    peBoxLayout(gbZuordnung)->addWidget(paClient);
    cbMainproject = timeentrywidgets::addNamed(new TKLPickProject(gbZuordnung), "cbMainproject");
    cbMainproject->SetDisplayOptions({dopShowClientname, dopShowProjectnumber, dopMainprojectsOnly, dopFilterByClient});
    btnMainProjectEdit = timeentrywidgets::toolButton(gbZuordnung, "btnMainProjectEdit", QStringLiteral("…"),
                                    QStringLiteral("Hauptprojekt öffnen"));
    paParentProject = timeentrywidgets::captionRow(gbZuordnung, "paParentProject", QStringLiteral("&Hauptprojekt"),
                                 {cbMainproject, btnMainProjectEdit}, 90);
    peBoxLayout(gbZuordnung)->addWidget(paParentProject);
    cl->addWidget(gbZuordnung);

    gbWorkgroup = peBox(col, "gbWorkgroup", QStringLiteral("Hauptarbeitsgruppe"));
    cbCreatedWorkgroup = timeentrywidgets::addNamed(new TqvKLSQLComboBox(gbWorkgroup), "cbCreatedWorkgroup");
    const TKLProjectEditListSQL workgroups = KLProjectEditWorkgroupListSQL();
    // Only the query and its field names are set here; the box is not opened. MainWorkgroupChosen
    // therefore tests Active() and opens the box itself if needed.
    cbCreatedWorkgroup->SetSQL(workgroups.lines);
    cbCreatedWorkgroup->SetDisplayFieldname(workgroups.displayField);
    cbCreatedWorkgroup->SetKeyFieldname(workgroups.keyField);
    peBoxLayout(gbWorkgroup)->addWidget(cbCreatedWorkgroup);
    cl->addWidget(gbWorkgroup);

    gbProject = peBox(col, "gbProject", QStringLiteral("Projekt"));
    edProjectnumber = timeentrywidgets::addNamed(new QLineEdit(gbProject), "edProjectnumber");
    edProjectnumber->setMaximumWidth(140);
    btnAutoIncNumber = timeentrywidgets::toolButton(gbProject, "btnAutoIncNumber", QStringLiteral("#"),
                                  QStringLiteral("Neue Projektnummer erzeugen"));
    btnShowBarcode = timeentrywidgets::toolButton(gbProject, "btnShowBarcode", QStringLiteral("|||"),
                                QStringLiteral("Barcode des Projekts anzeigen"));
    peBoxLayout(gbProject)->addWidget(timeentrywidgets::captionRow(gbProject, "paProjectnumber", QStringLiteral("Projekt&nr."),
                                               {edProjectnumber, btnAutoIncNumber, btnShowBarcode}, 90));
    edProjectname = timeentrywidgets::addNamed(new QLineEdit(gbProject), "edProjectname");
    edProjectname->setMaxLength(200);
    peBoxLayout(gbProject)->addWidget(
        timeentrywidgets::captionRow(gbProject, "paProjectname", QStringLiteral("Projekt&name"), {edProjectname}, 90));
    cbProjecttype = timeentrywidgets::addNamed(new TqvKLSQLComboBox(gbProject), "cbProjecttype");
    cbProjecttype->SetEmptyText(QStringLiteral("< Ohne >"));
    // The entry "< Ohne >" is represented by the key KLNoneUserNr, so code that handles the chosen
    // type must expect this key as well as the key of a real project type.
    cbProjecttype->SetEmptyGUID(QString::fromUtf16(KLNoneUserNr));
    auto *typeRow = timeentrywidgets::captionRow(gbProject, "paProjecttype", QStringLiteral("Projekt&typ"), {cbProjecttype}, 90);
    // captionRow returns just the row widget, so the caption label is looked up among its
    // children. The result may be null, hence the test before the label is named.
    lbProjecttype = typeRow->findChild<QLabel *>();
    if (lbProjecttype)
        lbProjecttype->setObjectName(QStringLiteral("lbProjecttype"));
    peBoxLayout(gbProject)->addWidget(typeRow);
    cl->addWidget(gbProject);

    gbMainContact = peBox(col, "gbMainContact", QStringLiteral("Ansprechpartner"));
    cbMaincontact = timeentrywidgets::addNamed(new TKLPickContact(gbMainContact), "cbMaincontact");
    btnEditContact = timeentrywidgets::toolButton(gbMainContact, "btnEditContact", QStringLiteral("…"),
                                QStringLiteral("Ansprechpartner bearbeiten"));
    btnContactAdd = timeentrywidgets::toolButton(gbMainContact, "btnContactAdd", QStringLiteral("+"),
                               QStringLiteral("Neuen Ansprechpartner anlegen"));
    auto *cr = new QHBoxLayout;
    cr->addWidget(cbMaincontact, 1);
    cr->addWidget(btnEditContact);
    cr->addWidget(btnContactAdd);
    peBoxLayout(gbMainContact)->addLayout(cr);
    cl->addWidget(gbMainContact);

    gbDescription = peBox(col, "gbDescription", QStringLiteral("Beschreibung"));
    edRichViewText = timeentrywidgets::addNamed(new TqvKLRichViewEdit(gbDescription), "edRichViewText");
    edRichViewText->setMinimumHeight(60);
    // the user's settings of the description (spelling, wrap, font, phrases)
    edRichViewText->Loaded();
    peBoxLayout(gbDescription)->addWidget(edRichViewText, 1);
    // The description is the only part of this column with a stretch factor, so it takes all spare
    // height when the dialog grows, while the boxes above keep their size.
    cl->addWidget(gbDescription, 1);
    return col;
}

QWidget *TfrmProjectEdit::buildMiddleColumn(QWidget *parent)
{
    auto *col = timeentrywidgets::addNamed(new QWidget(parent), "paMiddle");
    auto *cl = new QVBoxLayout(col);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(4);

    gbStatus = peBox(col, "gbStatus", QStringLiteral("Status"));
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    int row = 0;
    // Adds one row to the status grid: caption on the left, the input and its extra widgets on the
    // right. It captures row by reference and counts it up, so the order of the calls is the order
    // on screen. A row built by hand below must also increment row, or the next one lands in the
    // same cell.
    auto addRow = [&](const QString &caption, QWidget *first, QList<QWidget *> rest, QLabel **labelOut = nullptr) {
        auto *label = new QLabel(caption, gbStatus);
        label->setBuddy(first);
        if (labelOut)
            *labelOut = label;
        grid->addWidget(label, row, 0);
        auto *h = new QHBoxLayout;
        h->setSpacing(3);
        h->addWidget(first, 1);
        for (QWidget *w : rest)
            h->addWidget(w);
        // an input of limited width keeps its buttons beside it
        if (first->maximumWidth() < QWIDGETSIZE_MAX)
            h->addStretch(1);
        grid->addLayout(h, row, 1);
        ++row;
    };
    cbState = timeentrywidgets::addNamed(new QComboBox(gbStatus), "cbState");
    addRow(QStringLiteral("Projekt&status"), cbState, {});
    cbPriority = peFixedList(gbStatus, "cbPriority", KLProjectPriorityItems());
    addRow(QStringLiteral("Priorität"), cbPriority, {});
    cbEscalationstate = peFixedList(gbStatus, "cbEscalationstate", KLProjectEscalationstateItems());
    btnEscalationstateComment = timeentrywidgets::toolButton(gbStatus, "btnEscalationstateComment", QStringLiteral("…"),
                                           QStringLiteral("Kommentar zum Eskalationsstatus hinterlegen"));
    addRow(QStringLiteral("Eskalationsstatus"), cbEscalationstate, {btnEscalationstateComment});
    edProgress = timeentrywidgets::addNamed(new QSpinBox(gbStatus), "edProgress");
    edProgress->setRange(0, 100);
    edProgress->setSuffix(QStringLiteral(" %"));
    edProgress->setFixedWidth(70);
    pbProgress = timeentrywidgets::addNamed(new TqvProgressbar(gbStatus), "pbProgress");
    pbProgress->setFixedHeight(18);
    {
        auto *label = new QLabel(QStringLiteral("Fertiggestellt zu"), gbStatus);
        label->setBuddy(edProgress);
        grid->addWidget(label, row, 0);
        auto *h = new QHBoxLayout;
        // This row is not built with addRow because the shares are the other way round: the number
        // field keeps its 70 pixels and the bar behind it takes the rest, whereas addRow stretches
        // the first widget.
        h->addWidget(edProgress, 0, Qt::AlignLeft);
        h->addWidget(pbProgress, 1);
        grid->addLayout(h, row, 1);
        ++row;
    }
    edMinutesEstimated = timeentrywidgets::durationEdit(gbStatus, "edMinutesEstimated", klddmTime);
    btnCalcEstimateFromTodos = timeentrywidgets::toolButton(gbStatus, "btnCalcEstimateFromTodos", QStringLiteral("Σ"),
                                          QStringLiteral("Projektschätzung aus Aufgabenschätzungen berechnen"));
    addRow(QStringLiteral("Geschätzte Stunden"), edMinutesEstimated, {btnCalcEstimateFromTodos}, &lbMinutesEstimated);
    // The pointer is valid here because addRow has just stored the new label through its last
    // argument. Without that argument the member would not be set and this line would crash.
    lbMinutesEstimated->setObjectName(QStringLiteral("lbMinutesEstimated"));
    // "Geschätzte Stunden aller Unterprojekte" takes two lines rather than the room of the other columns
    lbMinutesEstimated->setWordWrap(true);
    // A wrapping label can shrink to very little width, so the lower limit keeps the caption from
    // breaking into many lines, and the upper one protects the input column.
    lbMinutesEstimated->setMinimumWidth(120);
    lbMinutesEstimated->setMaximumWidth(175);
    edMinutesNeeded = peReadOnlyEdit(gbStatus, "edMinutesNeeded", 80);
    lbMinutesNeededDays = timeentrywidgets::addNamed(new QLabel(gbStatus), "lbMinutesNeededDays");
    btnRecalcTotal = timeentrywidgets::toolButton(gbStatus, "btnRecalcTotal", QStringLiteral("↻"),
                                QStringLiteral("Projektsumme neu berechnen"));
    addRow(QStringLiteral("Stunden bisher"), edMinutesNeeded, {lbMinutesNeededDays, btnRecalcTotal}, &lbMinutesNeeded);
    lbMinutesNeeded->setObjectName(QStringLiteral("lbMinutesNeeded"));
    edMinutesNeeded->setMaximumWidth(80);
    edFortschrittSoll = peReadOnlyEdit(gbStatus, "edFortschrittSoll", 50);
    pbFortschrittSoll = timeentrywidgets::addNamed(new TqvProgressbar(gbStatus), "pbFortschrittSoll");
    pbFortschrittSoll->setFixedHeight(18);
    {
        // Built by hand for the same reason as the progress row: the small field keeps its size
        // and the bar stretches.
        lbFortschrittSoll = timeentrywidgets::addNamed(new QLabel(QStringLiteral("Zeit verbraucht"), gbStatus), "lbFortschrittSoll");
        grid->addWidget(lbFortschrittSoll, row, 0);
        auto *h = new QHBoxLayout;
        h->addWidget(edFortschrittSoll, 0, Qt::AlignLeft);
        h->addWidget(pbFortschrittSoll, 1);
        grid->addLayout(h, row, 1);
        ++row;
    }
    // All extra width goes to the input column; the caption column stays as wide as its widest
    // label needs.
    grid->setColumnStretch(1, 1);
    peBoxLayout(gbStatus)->addLayout(grid);
    cl->addWidget(gbStatus);

    gbSchedule = peBox(col, "gbSchedule", QStringLiteral("Zeitplanung"));
    edStartDate = timeentrywidgets::addNamed(new TKLPickDate(gbSchedule), "edStartDate");
    edStartDate->setFixedWidth(110);
    btnReminderStart = timeentrywidgets::addNamed(new TqvKLButtonReminder(gbSchedule), "btnReminderStart");
    btnReminderStart->setTablename(QStringLiteral("projects"));
    btnReminderStart->setMaximumWidth(64);
    peBoxLayout(gbSchedule)->addWidget(timeentrywidgets::captionRow(gbSchedule, "paStartDate", QStringLiteral("Geplanter Start"),
                                                {edStartDate, btnReminderStart}));
    edEndDate = timeentrywidgets::addNamed(new TKLPickDate(gbSchedule), "edEndDate");
    edEndDate->setFixedWidth(110);
    btnReminderEnd = timeentrywidgets::addNamed(new TqvKLButtonReminder(gbSchedule), "btnReminderEnd");
    btnReminderEnd->setTablename(QStringLiteral("projects"));
    btnReminderEnd->setMaximumWidth(64);
    peBoxLayout(gbSchedule)->addWidget(timeentrywidgets::captionRow(gbSchedule, "paEndDate", QStringLiteral("Geplantes Ende"),
                                                {edEndDate, btnReminderEnd}));
    edDateStarted = peReadOnlyEdit(gbSchedule, "edDateStarted", 110);
    peBoxLayout(gbSchedule)->addWidget(
        timeentrywidgets::captionRow(gbSchedule, "paDateStarted", QStringLiteral("Tatsächlicher Start"), {edDateStarted}));
    edDateFinished = peReadOnlyEdit(gbSchedule, "edDateFinished", 110);
    peBoxLayout(gbSchedule)->addWidget(
        timeentrywidgets::captionRow(gbSchedule, "paDateFinished", QStringLiteral("Tatsächliches Ende"), {edDateFinished}));
    cl->addWidget(gbSchedule);

    gbAutoProgress = peBox(col, "gbAutoProgress", QStringLiteral("Automatische Fortschrittsabfrage"));
    cbProgressmode = peFixedList(gbAutoProgress, "cbProgressmode", KLProjectProgressmodeItems());
    peBoxLayout(gbAutoProgress)->addWidget(cbProgressmode);
    cl->addWidget(gbAutoProgress);
    // The spacer at the end collects the spare height, so the three boxes stay together at the top
    // instead of being spread over the column.
    cl->addStretch(1);
    return col;
}

QWidget *TfrmProjectEdit::buildRightColumn(QWidget *parent)
{
    auto *col = timeentrywidgets::addNamed(new QWidget(parent), "paRight");
    auto *cl = new QVBoxLayout(col);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(4);

    gbOptions = peBox(col, "gbOptions", QStringLiteral("Optionen"));
    // Creates a check box and appends it to the options box, so the order of the calls below is
    // the order on screen. gbOptions has to be assigned before the first call, because the lambda
    // reads the member.
    auto check = [this](const char *name, const QString &text) {
        auto *c = timeentrywidgets::addNamed(new QCheckBox(text, gbOptions), name);
        peBoxLayout(gbOptions)->addWidget(c);
        return c;
    };
    chkbxZeitkonto = check("chkbxZeitkonto", QStringLiteral("Zeitkonto"));
    chkbxIdlePause = check("chkbxIdlePause", QStringLiteral("Automatische Pause erlaubt"));
    chkbxIsInterrupt = check("chkbxIsInterrupt", QStringLiteral("Unterbrechungsprojekt"));
    chkbxBlinking = check("chkbxBlinking", QStringLiteral("Blinkend"));
    chkbxSubmenu = check("chkbxSubmenu", QStringLiteral("Unterprojekte als Untermenü"));
    chkbxIsTasksOnly = check("chkbxIsTasksOnly", QStringLiteral("Zeiten nur auf Aufgaben buchen"));
    auto *extra = new QHBoxLayout;
    lbColor = timeentrywidgets::addNamed(new QLabel(QStringLiteral("Farbe"), gbOptions), "lbColor");
    cbColor = timeentrywidgets::addNamed(new TqvColorPickerButton(gbOptions), "cbColor");
    cbColor->SetDefaultText(QStringLiteral("Ohne Farbe"));
    lbColor->setBuddy(cbColor);
    lbSecuritylevel = timeentrywidgets::addNamed(new QLabel(QStringLiteral("Sicherh."), gbOptions), "lbSecuritylevel");
    cbSecuritylevel = timeentrywidgets::addNamed(new TqvKLButtonSecuritylevel(gbOptions), "cbSecuritylevel");
    extra->addWidget(lbColor);
    extra->addWidget(cbColor);
    extra->addStretch();
    extra->addWidget(lbSecuritylevel);
    extra->addWidget(cbSecuritylevel);
    peBoxLayout(gbOptions)->addLayout(extra);
    cl->addWidget(gbOptions);

    rgTeam = peBox(col, "rgTeam", QStringLiteral("Bearbeitung durch"));
    // value() yields an empty text for a missing entry instead of failing as an index access
    // would, so a shorter list only leaves a button without caption.
    const QStringList team = KLProjectTeamItems();
    rbTeamSingle = timeentrywidgets::addNamed(new QRadioButton(team.value(0), rgTeam), "rbTeamSingle");
    rbTeamTeam = timeentrywidgets::addNamed(new QRadioButton(team.value(1), rgTeam), "rbTeamTeam");
    auto *tl = new QHBoxLayout;
    tl->addWidget(rbTeamSingle);
    tl->addWidget(rbTeamTeam);
    tl->addStretch();
    peBoxLayout(rgTeam)->addLayout(tl);
    // Gives the pair a defined start. Both buttons have the same parent, so Qt makes them
    // exclusive and one of them stays checked from here on.
    rbTeamSingle->setChecked(true);
    cl->addWidget(rgTeam);

    gbAutoComment = peBox(col, "gbAutoComment", QStringLiteral("Automatische Kommentare"));
    cbHistoryAutoComment = peFixedList(gbAutoComment, "cbHistoryAutoComment", KLProjectAutoCommentItems());
    btnAutoTextHistoryEdit = timeentrywidgets::toolButton(gbAutoComment, "btnAutoTextHistoryEdit", QStringLiteral("…"),
                                        QStringLiteral("Vorgabetext bearbeiten"));
    paAutoCommentHistory = timeentrywidgets::captionRow(gbAutoComment, "paAutoCommentHistory", QStringLiteral("Historie"),
                                      {cbHistoryAutoComment, btnAutoTextHistoryEdit}, 60);
    peBoxLayout(gbAutoComment)->addWidget(paAutoCommentHistory);
    cbTimesAutocomment = peFixedList(gbAutoComment, "cbTimesAutocomment", KLProjectAutoCommentItems());
    btnAutoTextTimesEdit = timeentrywidgets::toolButton(gbAutoComment, "btnAutoTextTimesEdit", QStringLiteral("…"),
                                      QStringLiteral("Vorgabetext bearbeiten"));
    paAutoCommentTimes = timeentrywidgets::captionRow(gbAutoComment, "paAutoCommentTimes", QStringLiteral("Zeiten"),
                                    {cbTimesAutocomment, btnAutoTextTimesEdit}, 60);
    peBoxLayout(gbAutoComment)->addWidget(paAutoCommentTimes);
    cl->addWidget(gbAutoComment);
    cl->addStretch(1);
    return col;
}

// Fills the state box from the cached filter states, leaving out the entries that make sense in a
// filter only. It starts with clear(), so it can run again without doubling the entries.
void TfrmProjectEdit::buildStateList()
{
    // the active states of the cache (read first when it is empty)
    if (KLProjectStatusFilterStates().size() <= 2) {
        // A failed read must not stop the dialog from opening, so every exception is swallowed and
        // the loop goes on with whatever the cache holds.
        try {
            KLReadProjectstates();
        } catch (...) {
            // no table of user states: the built-in ones stay
        }
    }
    cbState->clear();
    const TKLImageList *images = GetProjectStatesIconList();
    for (int state : KLProjectStatusFilterStates()) {
        if (state == 10 || state == 11)   // "< Alle >" and "Archiviert" are filter entries only
            continue;
        const QString text = KLGetProjectstateText(quint32(state), true);
        // The state number is stored as item data because the position in the box is no substitute
        // for it: from the list 10, 11, 3 only state 3 is added, and it ends up at index 0. Look
        // states up by data, not by index.
        if (images)
            cbState->addItem(images->icon(KLGetProjectstateIndex(state, true)), text, state);
        else
            cbState->addItem(text, state);
    }
}

void TfrmProjectEdit::readSettingsAtCreation()
{
    const QString section = QString::fromLatin1(KLProjectEditSection);
    // This height is merely the default for a user without a stored one: 640, or 520 if the screen
    // offers 600 pixels or less. A stored height is preferred on any screen.
    int height = 640;
    if (QScreen *screen = QApplication::primaryScreen(); screen && screen->availableGeometry().height() <= 600)
        height = 520;
    const int w = KLReadUserParam(section, QStringLiteral("width"), TVariant(1000)).toInt();
    const int h = KLReadUserParam(section, QStringLiteral("height"), TVariant(height)).toInt();
    // Stored sizes are forced into the limits of the dialog: a width of 2000 becomes 1600, one of
    // 300 becomes 850.
    resize(std::clamp(w, 850, 1600), std::clamp(h, 500, 1024));
    // The counterpart of the last line in WriteSettings. Section and name must be the same text in
    // both places, or the choice of the user is lost between two dialogs.
    if (Persons)
        Persons->SetNotifyUsers(KLReadUserParam(section, QStringLiteral("chkbxNotifyUsers"), TVariant(false)).toBool());
    // set at creation: what depends on rights, modules and settings only
    edProjectnumber->setValidator(nullptr);
    if (m_settings.projectsAutoIncNumber)
        edProjectnumber->setInputMask(QString());
    btnAutoIncNumber->setVisible(m_settings.projectsAutoIncNumber);
    cbCreatedWorkgroup->setEnabled(m_rights.assignWorkgroups);
    // Without an installed client dialog the two buttons would have nothing to open, so they are
    // hidden. The contact buttons below follow their own hook in the same way.
    const bool clientDialog = bool(KLProjectEditClientDialogHook().get());
    btnClientAdd->setVisible(clientDialog);
    btnClientEdit->setVisible(clientDialog);
    btnContactAdd->setVisible(bool(KLShowContactEditHook().get()));
    btnEditContact->setVisible(bool(KLShowContactEditHook().get()));
    // The suffix is appended to the present title, so this method may run only once per dialog; a
    // second run would show the suffix twice.
    if (!m_settings.progressReminder)
        gbAutoProgress->setTitle(gbAutoProgress->title() + QStringLiteral(" (Deaktiviert)"));
    // the header label only in the classic look
    const TConfiguration *config = KLConfiguration();
    // A missing configuration counts as the classic look, so the header is shown then.
    lbHeader->setVisible(!config || config->GUIMode == gmClassic);
    // help only with a help system
    btnHelp->setEnabled(bool(KLHelpSystem()));
    // The dialog starts on the first tab. ShowProjectEdit can ask for another one afterwards
    // through SetRequestedPage.
    pc->setCurrentIndex(0);
}

// Connects the controls to their handlers. Most edits end in changed(), which refreshes the whole
// dialog; controls with consequences of their own get a handler. The method must run once only,
// since a second run would connect each signal twice.
void TfrmProjectEdit::connectChanges()
{
    // The lambda takes no arguments, so it fits signals of any signature; Qt drops the surplus
    // arguments.
    auto refresh = [this] { changed(); };
    // textChanged also fires when code sets the text, for example while a project is loaded. The
    // flag m_noEvents, tested in changed(), is what keeps such writes from starting a refresh.
    for (QLineEdit *e : {edProjectnumber, edProjectname})
        connect(e, &QLineEdit::textChanged, this, refresh);
    for (QComboBox *c : {cbPriority, cbProgressmode})
        connect(c, &QComboBox::currentIndexChanged, this, refresh);
    // activated is emitted for a choice by the user and not when code sets the index, so showing a
    // stored state does not run cbStateChange.
    connect(cbState, &QComboBox::activated, this, [this] { cbStateChange(); });
    connect(cbEscalationstate, &QComboBox::activated, this, [this] { cbStateChange(); });
    connect(cbHistoryAutoComment, &QComboBox::activated, this, [this] { cbAutoCommentClick(cbHistoryAutoComment); });
    connect(cbTimesAutocomment, &QComboBox::activated, this, [this] { cbAutoCommentClick(cbTimesAutocomment); });
    connect(edProgress, &QSpinBox::valueChanged, this, refresh);
    for (QCheckBox *c : {chkbxZeitkonto, chkbxIdlePause, chkbxSubmenu, chkbxBlinking, chkbxIsInterrupt, chkbxIsTasksOnly})
        connect(c, &QCheckBox::toggled, this, refresh);
    // One connection is enough for the pair: the buttons exclude each other, so every switch
    // toggles rbTeamTeam too.
    connect(rbTeamTeam, &QRadioButton::toggled, this, refresh);
    connect(edRichViewText, &TqvKLRichViewEdit::textChanged, this, refresh);
    connect(edMinutesEstimated, &TqvKLEditDuration::editTextChanged, this, refresh);
    connect(edStartDate, &QLineEdit::textChanged, this, refresh);
    connect(edEndDate, &QLineEdit::textChanged, this, refresh);
    // the project types follow the main workgroup
    connect(cbCreatedWorkgroup, &TqvKLSQLComboBox::OnChange, this, [this] {
        // The type list is reopened before the refresh, so the refresh already sees the types of
        // the new workgroup. The call is made even while m_noEvents is set; just the refresh is
        // held back then.
        cbProjecttypeReopen();
        changed();
    });
    connect(cbProjecttype, &TqvKLSQLComboBox::OnChange, this, refresh);
    connect(cbColor, &TqvColorPickerButton::OnChange, this, refresh);
    connect(cbColor, &TqvColorPickerButton::OnDefaultSelect, this, [this] {
        // Picking the default entry means no colour, so KLColorNone is written as the selection,
        // but not while the dialog itself is filling the controls.
        if (!m_noEvents)
            cbColor->SetSelectionColor(KLColorNone);
        changed();
    });
    // OnChange here and OnSelectionChanged below are plain members that hold one function, not Qt
    // signals. Assigning another function elsewhere would replace this one silently.
    cbSecuritylevel->OnChange = [this](QObject *) { changed(); };
    cbClient->OnSelectionChanged = [this](QObject *) { cbClientSelectionChanged(); };
    cbMainproject->OnSelectionChanged = [this](QObject *) {
        // The test stands in front because changed() alone would protect only the refresh;
        // UpdateCurrency would still run for each value set in code.
        if (m_noEvents)
            return;
        UpdateCurrency();
        changed();
    };
    cbMaincontact->OnSelectionChanged = [this](QObject *) { changed(); };
    connect(btnClientAdd, &QToolButton::clicked, this, [this] { btnClientAddClick(); });
    connect(btnClientEdit, &QToolButton::clicked, this, [this] { btnClientEditClick(); });
    connect(btnContactAdd, &QToolButton::clicked, this, [this] { btnContactAddClick(); });
    connect(btnEditContact, &QToolButton::clicked, this, [this] { btnEditContactClick(); });
    connect(btnMainProjectEdit, &QToolButton::clicked, this, [this] { btnMainProjectEditClick(); });
    connect(btnAutoIncNumber, &QToolButton::clicked, this, [this] { btnAutoIncNumberClick(); });
    connect(btnShowBarcode, &QToolButton::clicked, this, [this] { btnShowBarcodeClick(); });
    connect(btnRecalcTotal, &QToolButton::clicked, this, [this] { btnRecalcTotalClick(); });
    connect(btnCalcEstimateFromTodos, &QToolButton::clicked, this, [this] { btnCalcEstimateFromTodosClick(); });
    connect(btnEscalationstateComment, &QToolButton::clicked, this, [this] { btnEscalationstateCommentClick(); });
    // The flag selects the text to edit: true for the history, false for the times.
    connect(btnAutoTextHistoryEdit, &QToolButton::clicked, this, [this] { btnAutoTextEditClick(true); });
    connect(btnAutoTextTimesEdit, &QToolButton::clicked, this, [this] { btnAutoTextEditClick(false); });
    for (TKLProjectEditSection *s : sections)
        connect(s, &TKLProjectEditSection::Changed, this, refresh);
    // Keeps the currency chosen on the billing page in the dialog, so m_currencyLcid follows the
    // section without anyone having to ask it.
    if (Billing)
        connect(Billing, &TKLProjectEditBilling::CurrencyChanged, this, [this](int lcid) { m_currencyLcid = lcid; });
}

// The common gate for edits. Code that fills controls sets m_noEvents, and then the many change
// signals end here instead of each causing a full refresh.
void TfrmProjectEdit::changed()
{
    if (m_noEvents)
        return;
    RefreshControls(false);
}

// Stores size, current tabs and the notify option per user. Width, height and the notify option
// are read again by readSettingsAtCreation under the same names.
void TfrmProjectEdit::WriteSettings()
{
    const QString section = QString::fromLatin1(KLProjectEditSection);
    KLWriteUserParam(section, QStringLiteral("width"), TVariant(width()));
    KLWriteUserParam(section, QStringLiteral("height"), TVariant(height()));
    // The position is stored only for a modeless dialog, so a modal one leaves the remembered
    // place untouched.
    if (!isModal()) {
        KLWriteUserParam(section, QStringLiteral("left"), TVariant(x()));
        KLWriteUserParam(section, QStringLiteral("top"), TVariant(y()));
        StoreGeometry(true);
    }
    KLWriteUserParam(section, QStringLiteral("pc"), TVariant(pc->currentIndex()));
    if (More && More->pcDetails)
        KLWriteUserParam(section, QStringLiteral("pcDetails"), TVariant(More->pcDetails->currentIndex()));
    if (Persons)
        KLWriteUserParam(section, QStringLiteral("chkbxNotifyUsers"), TVariant(Persons->NotifyUsers()));
}

void TfrmProjectEdit::hideEvent(QHideEvent *event)
{
    // a modal dialog that ends is hidden, not closed: the settings go here
    if (m_shown)
        WriteSettings();
    TfrmKLBase::hideEvent(event);
}

// Handles the keys of the dialog before the focused control sees them. Returning true swallows the
// key, so the control does not get it; all other events go on to the base class.
bool TfrmProjectEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, since a watched object need not be a widget. The window
    // test leaves keys of other windows alone: with the list of a combo box open, Escape closes
    // that list and not the dialog.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != this)
        return TfrmKLBase::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Enter on the numeric keypad carries the keypad modifier too, so Ctrl+Enter there arrives as
    // a combination of both. The comparison is exact, so Ctrl+Shift+S or Ctrl+Alt+S does not count
    // as Ctrl.
    const bool ctrl = key->modifiers() == Qt::ControlModifier || key->modifiers() == (Qt::ControlModifier | Qt::KeypadModifier);
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        // click() runs the same code as the mouse and does nothing on a disabled button. The
        // saving keys below call the handler directly and therefore have to test isEnabled()
        // themselves.
        btnCancel->click();
        return true;
    }
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
        btnHelp->click();
        return true;
    }
    // F5 (the active page re-reads) is the pages' own shortcut
    if (ctrl && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        if (btnOk->isEnabled())
            btnOkClick(btnOk);
        // The key is consumed even if saving is not possible at the moment, so that it does not
        // reach the control, where it could insert a line break into the description.
        return true;
    }
    if (ctrl && key->key() == Qt::Key_S) {
        if (btnSave->isEnabled())
            btnOkClick(btnSave);
        return true;
    }
    return TfrmKLBase::eventFilter(watched, event);
}

// ---- the page host

QString TfrmProjectEdit::ProjectNr() const
{
    // This and the following getters answer from the record, not from the controls. A name typed
    // into edProjectname is not visible here until it has been copied into the record.
    return m_project->fields.project_nr;
}

QString TfrmProjectEdit::ClientNr() const
{
    return m_project->fields.client_nr;
}

QString TfrmProjectEdit::MainProjectNr() const
{
    const TKLProjectData &f = m_project->fields;
    // A project that names itself as parent is a main project and yields an empty text. With own
    // key A and parent A the result is empty; with parent B it is B.
    return f.parent_project_nr == f.project_nr ? QString() : f.parent_project_nr;
}

QString TfrmProjectEdit::ProjectName() const
{
    return m_project->fields.projectname;
}

bool TfrmProjectEdit::IsNeverSaved() const
{
    // A date of exactly zero days means that no change was ever recorded, which is how a new
    // record differs from a stored one. The number of the project is no criterion, because a new
    // project gets its key before it is first saved.
    return m_project->fields.lastchange.days() == 0.0;
}

int TfrmProjectEdit::ProjectState() const
{
    return m_project->fields.state;
}

bool TfrmProjectEdit::IsArchived() const
{
    // The date of archiving serves as the flag: zero means not archived, any other value means
    // archived.
    return m_project->fields.archived.days() != 0.0;
}

bool TfrmProjectEdit::IsTeamProject() const
{
    return m_project->fields.teamproject;
}

bool TfrmProjectEdit::IsOkEnabled() const
{
    // The state of the button is the answer itself, so there is no second copy of the rule that
    // could differ from what the user sees.
    return btnOk->isEnabled();
}

void TfrmProjectEdit::FocusProjectName()
{
    // The general page has to be in front first, so that the field is visible when it receives the
    // focus.
    pc->setCurrentIndex(0);
    edProjectname->setFocus();
}

void TfrmProjectEdit::SwitchTimeAccountOff()
{
    chkbxZeitkonto->setChecked(false);
    // Unchecking triggers a refresh only if the box was checked and m_noEvents is clear. The
    // direct call makes sure that the refresh happens in the other cases as well.
    RefreshControls(false);
}

// Returns the area inside a page that is reserved for a list. The result is null for all pages but
// these three, and also if the section of the page does not exist, so callers must test it. The
// area stays part of the dialog.
QWidget *TfrmProjectEdit::ListArea(int page)
{
    switch (TKLProjectEditPage(page)) {
    case TKLProjectEditPage::Mitarbeiter:
        return m_usersListArea;
    case TKLProjectEditPage::Abrechnung:
        return Billing ? Billing->ProfitLossArea() : nullptr;
    case TKLProjectEditPage::Weiteres:
        return More ? More->CallLogArea() : nullptr;
    default:
        return nullptr;
    }
}

void TfrmProjectEdit::MainWorkgroupChosen(const QString &workgroup_nr)
{
    // the list has written it already; the field follows (a box not opened yet opens first)
    try {
        // The box is opened only if it is not active already, and the key is set only if one of
        // the two succeeded. The refresh below runs in any case, even after a database error.
        if (cbCreatedWorkgroup->Active() || cbCreatedWorkgroup->Open())
            cbCreatedWorkgroup->SetGUID_Nr(workgroup_nr);
    } catch (...) {
        // the box has shown the database error
    }
    RefreshControls(false);
}

// ---- the entry procedures

namespace {

// For a new project any one of the three creation rights is enough, since it is not yet known here
// whether it becomes a main or a sub-project. An existing project needs only the right to view.
bool projectEditAllowed(bool isNew)
{
    if (isNew)
        return KLHasAnyRight({QString::fromUtf16(projecteditrights::ProjectNew),
                              QString::fromUtf16(projecteditrights::ProjectNewMain),
                              QString::fromUtf16(projecteditrights::ProjectNewSub)});
    return KLHasRight(QString::fromUtf16(projecteditrights::ProjectView));
}

} // namespace

// The one way in for new and existing projects. An empty project_nr asks for a new project, and
// the generated key is written back into the caller's variable. The result is false if access is
// refused or loading fails; otherwise it is what KLShowEditForm returns.
bool ShowProjectEdit(QWidget *owner, QString &project_nr, const QString &client_nr,
                     const QString &parent_project_nr, const QString &workgroup_nr, bool center, int pageIndex,
                     bool modal)
{
    const bool isNew = project_nr.isEmpty();
    // the empty key names no project; another text must be a key
    if (!isNew && (!IsGUIDSet(project_nr) || !KLIsGuidKeyText(project_nr)))
        return false;
    if (!projectEditAllowed(isNew))
        return false;
    // Rights and security level are checked before the form is built, so a refusal leaves neither
    // a dialog nor a wait cursor behind. For a new project the key is still empty at this point.
    if (!KLCheckSecuritylevel(owner, klslkProject, project_nr, true))
        return false;
    // Override cursors are stacked, so this call needs exactly one restoreOverrideCursor. Do not
    // add a return between the two.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto *form = new TfrmProjectEdit(owner ? owner : QApplication::activeWindow());
    bool ok = false;
    if (isNew) {
        project_nr = NewGuidString();
        // a sub-project belongs to its main project's client
        QString client = client_nr;
        // A client passed by the caller wins. Only without one is the client of the main project
        // looked up, and only if the parent is a set and well-formed key.
        if (!IsGUIDSet(client) && IsGUIDSet(parent_project_nr) && KLIsGuidKeyText(parent_project_nr))
            client = KLGetClientNrFromProject(parent_project_nr);
        ok = form->InitNewProject(project_nr, client, parent_project_nr, workgroup_nr);
    } else {
        ok = form->LoadProject(project_nr);
    }
    if (ok && center) {
        if (QScreen *screen = form->screen()) {
            const QRect area = screen->geometry();
            form->move(std::max(0, (area.width() - form->width()) / 2), std::max(0, (area.height() - form->height()) / 2));
        }
    }
    // -1 stands for no wish. The request is made after loading and before the form is shown.
    if (pageIndex != -1)
        form->SetRequestedPage(pageIndex);
    // Restored before the form is shown, because KLShowEditForm may run a modal dialog, which
    // would otherwise keep the wait cursor for as long as it is open.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // The form has not been shown or handed over yet, so it has to be deleted here.
        delete form;
        return false;
    }
    const TConfiguration *config = KLConfiguration();
    // Any one of the three conditions makes the dialog modal. A caller that passes false, such as
    // OpenProjectEdit, can therefore still get a modal dialog for a new project or through the
    // configuration.
    return KLShowEditForm(form, (config && config->UseModalDialogs) || isNew || modal);
}

bool ShowProjectEditModal(QWidget *owner, QString &project_nr)
{
    return ShowProjectEdit(owner, project_nr, QString(), QString(), QString(), false, -1, true);
}

bool OpenProjectEdit(QWidget *owner, QString &project_nr)
{
    return ShowProjectEdit(owner, project_nr, QString(), QString(), QString(), false, -1, false);
}

// Registers the dialog with two hooks, through which other code can open a project without knowing
// this class. A hook that is already set is kept, so calling this again changes nothing.
void KLInstallProjectEditDialog()
{
    if (!KLProjectsDialogHook().get())
        KLProjectsDialogHook().set([](QWidget *owner, QString &project_nr, const QString &parent_nr) {
            // Only the parent is passed on, with no client. For a new sub-project ShowProjectEdit
            // then takes the client from the main project.
            return ShowProjectEdit(owner, project_nr, QString(), parent_nr, QString(), false, -1, false);
        });
    if (!KLTimeEditOpenProjectHook().get())
        KLTimeEditOpenProjectHook().set([](QWidget *owner, const QString &key) {
            // The copy is needed because OpenProjectEdit takes a changeable reference. An empty
            // key would start a new project, and its generated key would stay in this local copy.
            QString project_nr = key;
            return OpenProjectEdit(owner, project_nr);
        });
}

} // namespace kl
