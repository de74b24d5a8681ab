// The mail import dialog.

#include "mailimportdialog.h"

#include "documentcommands.h"
#include "guidkeys.h"
#include "kl_configdialogs.h"
#include "kl_datalistview.h"
#include "kl_importframe.h"
#include "kl_daterangeedit.h"
#include "kl_notifier.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_progresswindowadapter.h"
#include "kl_searchpicker.h"
#include "kl_sysutils.h"
#include "kl_wizardheader.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "mailfolderpicker.h"
#include "mailsourcesdialog.h"
#include "maillistfilter.h"
#include "modelsql.h"
#include "sysconfiguration.h"
#include "tasktreeactionstree.h"
#include "cachereload.h"
#include "textformat.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace kl {

namespace {

const QString kMailImportCaption = QStringLiteral("E-Mail-Import");
const QString kImportQuestionKey = QStringLiteral("{22F2D741-658F-41EE-98CF-552966B7074D}");
const QString kImportDoneKey = QStringLiteral("{4CF209A9-DF33-4C5C-AC57-66CC592E6402}");

// Sets the object name and returns the widget with its own type, so that creating, naming and
// assigning fit into one expression.
template <class W> W *mailImportNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}


// Returns the name of the source, not of a folder; null gives an empty string.
QString folderSetting(const TKLMailSourceSettings *source)
{
    return source ? source->name : QString();
}

} // namespace

TfrmToDoImportOutlookEmails::TfrmToDoImportOutlookEmails(QWidget *owner, TKLOutlookImportType importType,
                                                         QList<TKLMailSourceSettings> sources)
    : TfrmKLBaseDialog(owner, QStringLiteral("frmToDoImportOutlookEmails")), m_importType(importType),
      m_sources(std::move(sources))
{
    setWindowTitle(kMailImportCaption);
    if (m_importType == klolitDocument) {
        dialogheader->SetTitel(QStringLiteral("E-Mails in Dokumentenverwaltung importieren"));
        dialogheader->SetText({QStringLiteral("Bitte wählen Sie die E-Mails aus, die in die Dokumentenverwaltung "
                                              "übertragen werden sollen. Falls diese bereits vorhanden sind, werden "
                                              "die Daten aktualisiert.")});
    } else {
        dialogheader->SetTitel(QStringLiteral("E-Mails in Aufgaben importieren"));
        dialogheader->SetText({QStringLiteral("Bitte wählen Sie die E-Mails aus, die in die Aufgabenverwaltung "
                                              "übertragen werden sollen. Falls diese bereits vorhanden sind, werden "
                                              "die Daten aktualisiert.")});
    }
    btnOk->setText(QStringLiteral("&Importieren"));
    btnCancel->setText(QStringLiteral("Schließen"));
    btnHelp->setText(QStringLiteral("Hilfe"));
    SetHelpTopic(QStringLiteral("todo_import_outlook_emails.htm"));
    CenterOnOwner = true;
    buildControls();
    // OK starts an import and the dialog stays open for the next one. With the connection to
    // accept() still in place the click would close it as well.
    disconnect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOk, &QPushButton::clicked, this, &TfrmToDoImportOutlookEmails::btnOkClick);
    // Held in a member so that another progress window can be put in. The factory may return null;
    // both users check for that.
    ProgressFactory = [this](const QString &caption) { return KLCreateProgressWindow(caption, this); };

    StartupTimer = new QTimer(this);
    StartupTimer->setInterval(100);
    StartupTimer->setSingleShot(true);
    // Runs 100 ms after the show event. Events are released first, then KLReadContactEmails() runs
    // ahead of the first read, because the filter in ReadEmails() looks up sender addresses in
    // ContactEmails.
    connect(StartupTimer, &QTimer::timeout, this, [this] {
        m_noEvents = false;
        KLReadContactEmails();
        ReadEmails();
    });
    // Starting a running timer restarts it, so several filter changes less than 200 ms apart lead
    // to a single read.
    TimerReread = new QTimer(this);
    TimerReread->setInterval(200);
    TimerReread->setSingleShot(true);
    connect(TimerReread, &QTimer::timeout, this, [this] { ReadEmails(); });
    dialogheader->setFixedHeight(72);
    resize(980, 720);
    setMinimumSize(760, 600);
    UpdateControls();
}

TfrmToDoImportOutlookEmails::~TfrmToDoImportOutlookEmails()
{
    // Normally the filter is gone by now, since ReadEmails() and btnOkClick() remove it
    // themselves; Qt ignores the removal of a filter that is not installed.
    qApp->removeEventFilter(this);
}

// Each import type keeps its own settings: a type with the value 1 uses
// "frmToDoImportOutlookEmails1". Renumbering the enum would detach the stored settings from their
// type.
QString TfrmToDoImportOutlookEmails::section() const
{
    return QStringLiteral("frmToDoImportOutlookEmails%1").arg(int(m_importType));
}

// Creates the controls from top to bottom, connects them and sets the defaults. The handlers use
// TimerReread, which the constructor creates afterwards, so nothing in here may trigger a re-read.
void TfrmToDoImportOutlookEmails::buildControls()
{
    auto *content = new QVBoxLayout;
    content->setContentsMargins(8, 6, 8, 6);
    static_cast<QVBoxLayout *>(paMain->layout())->insertLayout(0, content, 1);

    const TKLImportSourceRow source =
        KLAddImportSourceRow(this, paMain, QStringLiteral("Lesen aus Mail-Ordner"),
                             QStringLiteral("z. B. Büro » INBOX (Quelle und Ordner)"), [this] { chooseFolder(); });
    cbOutlookFolder = source.edit;
    btnOutlookFolder = source.button;
    content->addWidget(source.box);

    auto *gbSucheNotizen = mailImportNamed(new QGroupBox(QStringLiteral("Suche"), paMain), "gbSucheNotizen");
    auto *sg = new QGridLayout(gbSucheNotizen);
    edFilterText = mailImportNamed(new TKLSearchEdit(gbSucheNotizen), "edFilterText");
    cbFilterEmailStatus = mailImportNamed(new QComboBox(gbSucheNotizen), "cbFilterEmailStatus");
    cbFilterEmailStatus->addItems({QStringLiteral("< Alle >"), QStringLiteral("Gelesen"), QStringLiteral("Ungelesen")});
    cbFilterEmailFlagged = mailImportNamed(new QComboBox(gbSucheNotizen), "cbFilterEmailFlagged");
    cbFilterEmailFlagged->addItems({QStringLiteral("< Alle >"), QStringLiteral("Markiert"), QStringLiteral("Nicht markiert")});
    cbFilterDateRange = mailImportNamed(new TqvKLDateRangeCombo(gbSucheNotizen), "cbFilterDateRange");
    cbFilterDateRange->SetDropdownItems(KLImportDateRangeComboItems());
    edFilterDatumVon = mailImportNamed(new TKLPickDate(gbSucheNotizen), "edFilterDatumVon");
    edFilterDatumBis = mailImportNamed(new TKLPickDate(gbSucheNotizen), "edFilterDatumBis");
    edFilterDatumVon->setFixedWidth(110);
    edFilterDatumBis->setFixedWidth(110);
    cbFilterDateRange->SetDateEditFrom(edFilterDatumVon);
    cbFilterDateRange->SetDateEditTill(edFilterDatumBis);
    cbFilterAutomatic = mailImportNamed(new QComboBox(gbSucheNotizen), "cbFilterAutomatic");
    cbFilterAutomatic->addItems(
        {QStringLiteral("< Alle >"), QStringLiteral("In Kundenkontakten"), QStringLiteral("Projektnr. im Betreff")});
    // The buddy makes the "&" letter of the label move the focus to its field.
    const auto caption = [gb = gbSucheNotizen](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, gb);
        label->setBuddy(buddy);
        return label;
    };
    sg->addWidget(caption(QStringLiteral("&Text"), edFilterText), 0, 0);
    sg->addWidget(edFilterText, 0, 1, 1, 3);
    sg->addWidget(caption(QStringLiteral("&Status"), cbFilterEmailStatus), 0, 4);
    sg->addWidget(cbFilterEmailStatus, 0, 5);
    sg->addWidget(caption(QStringLiteral("&Markiert"), cbFilterEmailFlagged), 0, 6);
    sg->addWidget(cbFilterEmailFlagged, 0, 7);
    sg->addWidget(caption(QStringLiteral("&Datum"), cbFilterDateRange), 1, 0);
    sg->addWidget(cbFilterDateRange, 1, 1);
    sg->addWidget(edFilterDatumVon, 1, 2);
    sg->addWidget(edFilterDatumBis, 1, 3);
    lbFilterContact = caption(QStringLiteral("&Automatik"), cbFilterAutomatic);
    sg->addWidget(lbFilterContact, 1, 4);
    sg->addWidget(cbFilterAutomatic, 1, 5, 1, 3);
    sg->setColumnStretch(1, 1);
    content->addWidget(gbSucheNotizen);

    // Shared by the filter controls, which copy it into their handlers. It starts the timer
    // instead of reading at once and does nothing while m_noEvents is set, as during a read or
    // while settings are loaded.
    const auto reread = [this] {
        if (!m_noEvents)
            TimerReread->start();
    };
    edFilterText->OnButtonClick = [reread](QObject *) { reread(); };
    for (QComboBox *box : {cbFilterEmailStatus, cbFilterEmailFlagged, cbFilterAutomatic})
        connect(box, &QComboBox::activated, this, reread);
    cbFilterDateRange->OnFilterDateChanged = [this, reread](QObject *) {
        // Shows or hides the two date fields for the new range before the re-read is scheduled.
        UpdateControls();
        reread();
    };
    edFilterDatumVon->OnChange = [reread](TKLPickDate *) { reread(); };
    edFilterDatumBis->OnChange = [reread](TKLPickDate *) { reread(); };

    const TKLImportTickList ticks = KLAddImportTickList(
        this, paMain, QStringLiteral("E-Mails"), "gbMain", "lvEmails", [this](bool on) { setTicks(on); },
        [this] { UpdateControls(); });
    gbMain = ticks.box;
    btnSelectAll = ticks.selectAll;
    btnSelectNone = ticks.selectNone;
    lvEmails = ticks.list;
    pmListview = ticks.menu;
    lvEmails->setColumnCount(4);
    lvEmails->setHeaderLabels({QStringLiteral("Betreff"), QStringLiteral("Von"), QStringLiteral("Datum"),
                               QStringLiteral("Größe")});
    // With the last section stretching as well, the size column would share the spare width that
    // is meant for the subject.
    lvEmails->header()->setStretchLastSection(false);
    lvEmails->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvEmails->setColumnWidth(1, 220);
    lvEmails->setColumnWidth(2, 120);
    lvEmails->setColumnWidth(3, 70);
    content->addWidget(gbMain, 1);

    // Below the list: the targets on the left, the assignment on the right.
    auto *lower = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    gbDocumentType = mailImportNamed(new QGroupBox(QStringLiteral("Importieren in"), paMain), "gbDocumentType");
    auto *dl = new QVBoxLayout(gbDocumentType);
    rbImportTypeDatabase = mailImportNamed(new QRadioButton(QStringLiteral("Datenbank"), gbDocumentType), "rbImportTypeDatabase");
    rbImportTypeDatabase->setToolTip(
        QStringLiteral("Die Nachricht wird direkt in der Datenbank abgelegt und ist für alle Mitarbeiter zugreifbar."));
    rbImportTypeLink = mailImportNamed(new QRadioButton(QStringLiteral("Dateiverknüpfung auf Server"), gbDocumentType), "rbImportTypeLink");
    rbImportTypeLink->setToolTip(QStringLiteral("Die Nachricht wird als Datei in der zentralen Ablage auf dem Server "
                                                "gespeichert und mit dem Dokument verknüpft."));
    lbMessageInvalidServerpath = mailImportNamed(new QLabel(gbDocumentType), "lbMessageInvalidServerpath");
    rbImportTypeProjectHierarchy = mailImportNamed(new QRadioButton(QStringLiteral("Projektstruktur auf Server"), gbDocumentType),
                                                   "rbImportTypeProjectHierarchy");
    rbImportTypeProjectHierarchy->setToolTip(QStringLiteral("Die Nachricht wird als Datei im Ordner des Kunden, "
                                                            "Projekts und der Aufgabe auf dem Server gespeichert."));
    lbMessageInvalidServerpathHierarchie = mailImportNamed(new QLabel(gbDocumentType), "lbMessageInvalidServerpathHierarchie");
    for (QLabel *label : {lbMessageInvalidServerpath, lbMessageInvalidServerpathHierarchie}) {
        label->setStyleSheet(QStringLiteral("color: #c00000"));
        label->setWordWrap(true);
    }
    dl->addWidget(rbImportTypeDatabase);
    dl->addWidget(rbImportTypeLink);
    dl->addWidget(lbMessageInvalidServerpath);
    dl->addWidget(rbImportTypeProjectHierarchy);
    dl->addWidget(lbMessageInvalidServerpathHierarchie);
    left->addWidget(gbDocumentType);
    gbProject = mailImportNamed(new QGroupBox(QStringLiteral("Anhängen an Projekt"), paMain), "gbProject");
    auto *pl = new QHBoxLayout(gbProject);
    cbProject = mailImportNamed(new TKLPickProject(gbProject), "cbProject");
    cbProject->SetEmptyText(QStringLiteral("Suchen"));
    cbProject->SetTitle(QStringLiteral("Projekt für Import wählen"));
    cbProject->SetTitletext({QStringLiteral("Bitte wählen Sie ein Projekt an das Sie die E-Mails anhängen möchten.")});
    pl->addWidget(cbProject);
    left->addWidget(gbProject);
    gbTodo = mailImportNamed(new QGroupBox(QStringLiteral("Anhängen an Aufgabe"), paMain), "gbTodo");
    auto *tl = new QHBoxLayout(gbTodo);
    cbTodo = mailImportNamed(new TKLPickTodo(gbTodo), "cbTodo");
    cbTodo->SetEmptyText(QStringLiteral("Suchen"));
    tl->addWidget(cbTodo);
    left->addWidget(gbTodo);
    left->addStretch();
    lower->addLayout(left, 1);
    cbProject->OnSelectionChanged = [this](QObject *) {
        // The task picker follows the project, so tasks are offered for the project chosen here.
        // OK depends on the project too and is updated afterwards.
        cbTodo->setProject_nr(cbProject->project_nr());
        UpdateControls();
    };

    gbAssignMode = mailImportNamed(new QGroupBox(QStringLiteral("Zuordnungsmodus"), paMain), "gbAssignMode");
    auto *al = new QVBoxLayout(gbAssignMode);
    rbAssignModeAutomaticClient = mailImportNamed(
        new QRadioButton(QStringLiteral("Automatisch zu Kunde (über E-Mail/Kontakte)"), gbAssignMode), "rbAssignModeAutomaticClient");
    rbAssignModeAutomaticClient->setToolTip(
        QStringLiteral("Die E-Mail wird automatisch über die E-Mail-Adresse der Kundenkontakte verknüpft"));
    rbAssignModeProject = mailImportNamed(new QRadioButton(QStringLiteral("Vorgegebenes Projekt/Aufgabe"), gbAssignMode),
                                          "rbAssignModeProject");
    rbAssignModeProject->setToolTip(QStringLiteral("Die E-Mail wird mit einem fest vorgegeben Projekt verknüpft"));
    rbAssignModeAutomaticProject = mailImportNamed(
        new QRadioButton(QStringLiteral("Automatisch zu Projekt (über Betreff/Projektnummer)"), gbAssignMode),
        "rbAssignModeAutomaticProject");
    rbAssignModeAutomaticProject->setToolTip(QStringLiteral("Die E-Mail wird mit dem Projekt verknüpft, dessen "
                                                            "Projektnummer im Betreff hinter \"#\" oder in \"[ ]\" steht"));
    rbAssignModeNone = mailImportNamed(new QRadioButton(QStringLiteral("Ohne Zuordnung"), gbAssignMode), "rbAssignModeNone");
    rbAssignModeNone->setToolTip(QStringLiteral("Die E-Mail wird ohne Projektverknüpfung angelegt"));
    for (QRadioButton *rb : {rbAssignModeAutomaticClient, rbAssignModeProject, rbAssignModeAutomaticProject, rbAssignModeNone}) {
        al->addWidget(rb);
        // A new mode needs a re-read because Filter() passes the mode on and the initial ticks
        // depend on it. The import targets further down have no effect on the list and just update
        // the controls.
        connect(rb, &QRadioButton::clicked, this, [this, reread] {
            UpdateControls();
            reread();
        });
    }
    al->addStretch();
    lower->addWidget(gbAssignMode, 1);
    content->addLayout(lower);
    for (QRadioButton *rb : {rbImportTypeDatabase, rbImportTypeLink, rbImportTypeProjectHierarchy})
        connect(rb, &QRadioButton::clicked, this, [this] { UpdateControls(); });

    // The server targets: a folder that does not answer or cannot be written is named.
    const TSysConfiguration *system = KLSysConfiguration();
    // Without a system configuration an empty path is checked. The state is determined once while
    // the dialog is built; a server folder that becomes available later is not noticed until the
    // dialog is opened again.
    const TKLMailImportTargetState link = KLMailImportTargetStateOf(system ? system->DMSServerPath : QString());
    const TKLMailImportTargetState tree = KLMailImportTargetStateOf(system ? system->DMSServerPathHierarchie : QString());
    rbImportTypeLink->setEnabled(link.enabled);
    lbMessageInvalidServerpath->setText(link.message);
    lbMessageInvalidServerpath->setVisible(!link.enabled);
    rbImportTypeProjectHierarchy->setEnabled(tree.enabled);
    lbMessageInvalidServerpathHierarchie->setText(tree.message);
    lbMessageInvalidServerpathHierarchie->setVisible(!tree.enabled);
    // Starting values for both groups, until Preset() and ReadSettings() put in the caller's or
    // the stored choice. The buttons of each group exclude one another because they share a group
    // box as parent.
    rbImportTypeDatabase->setChecked(true);
    rbAssignModeProject->setChecked(true);
}

// Takes over project, task and mode from the opener. The two keys are also remembered, because
// ReadSettings() calls this again with them and the stored mode. A key that is not set leaves its
// picker untouched.
void TfrmToDoImportOutlookEmails::Preset(const QString &project_nr, const QString &todo_nr,
                                         TKLOutlookAssignMode assignMode)
{
    m_presetProject = project_nr;
    m_presetTodo = todo_nr;
    if (IsGUIDSet(project_nr)) {
        cbProject->setProject_nr(project_nr);
        cbTodo->setProject_nr(project_nr);
    }
    if (IsGUIDSet(todo_nr))
        cbTodo->setTodo_nr(todo_nr);
    // Indexed by the number of the mode, so the order must match TKLOutlookAssignMode. Values
    // outside are cut to the ends: -1 checks rbAssignModeProject, 7 checks rbAssignModeNone.
    QRadioButton *modes[] = {rbAssignModeProject, rbAssignModeAutomaticClient, rbAssignModeAutomaticProject,
                             rbAssignModeNone};
    modes[qBound(0, int(assignMode), 3)]->setChecked(true);
}

// Stores the folder and shows it as "source » path", with an empty path displayed as INBOX
// although m_folder keeps it empty.
void TfrmToDoImportOutlookEmails::SetFolder(const TKLMailFolderRef &folder)
{
    m_folder = folder;
    cbOutlookFolder->setText(folder.isEmpty() ? QString()
                                              : folder.source + QStringLiteral(" » ") +
                                                    (folder.path.isEmpty() ? QStringLiteral("INBOX") : folder.path));
    // Before the settings are read the first read is still to come. ReadEmails() and
    // ReadSettings() call this with m_noEvents set; without that test ReadEmails() would call
    // itself again through its fallback folder.
    if (m_settingsRead && !m_noEvents)
        ReadEmails();
}

void TfrmToDoImportOutlookEmails::chooseFolder()
{
    TFrmQVKLPickerMailFolder form(this, m_sources);
    form.dialogheader->SetText({QStringLiteral("Bitte wählen Sie einen Mail-Ordner aus dem Sie die E-Mails einlesen wollen.")});
    form.SelectedFolder = m_folder;
    if (form.exec() != QDialog::Accepted)
        return;
    // Stored right here, because WriteSettings() does not write the folder. A folder that
    // ReadEmails() picked as a fallback is therefore not remembered as a choice.
    KLWriteUserParam(section(), QStringLiteral("MailSource"), form.SelectedFolder.source);
    KLWriteUserParam(section(), QStringLiteral("MailFolder"), form.SelectedFolder.path);
    SetFolder(form.SelectedFolder);
    ReadEmails();
}

// The radio buttons are the only place where the mode is kept; with none of the first three
// checked it is klolamNone.
TKLOutlookAssignMode TfrmToDoImportOutlookEmails::AssignMode() const
{
    if (rbAssignModeProject->isChecked())
        return klolamProject;
    if (rbAssignModeAutomaticClient->isChecked())
        return klolamAutomaticClient;
    if (rbAssignModeAutomaticProject->isChecked())
        return klolamAutomaticProject;
    return klolamNone;
}

// The database is the answer whenever neither server target is checked.
TKLMailImportTarget TfrmToDoImportOutlookEmails::Target() const
{
    if (rbImportTypeLink->isChecked())
        return TKLMailImportTarget::ServerLink;
    if (rbImportTypeProjectHierarchy->isChecked())
        return TKLMailImportTarget::ProjectHierarchy;
    return TKLMailImportTarget::Database;
}

TKLMailListFilter TfrmToDoImportOutlookEmails::Filter() const
{
    TKLMailListFilter f;
    f.text = edFilterText->Searchtext();
    // An index of -1 (no entry current) counts as 0, the entry "< Alle >".
    f.status = qMax(0, cbFilterEmailStatus->currentIndex());
    f.flagged = qMax(0, cbFilterEmailFlagged->currentIndex());
    // For any range but klfdDateAll the limits come from the two date fields, even while these are
    // hidden because the range is not user-defined.
    if (cbFilterDateRange->FilterDate() != klfdDateAll) {
        f.from = edFilterDatumVon->Date().toQDate();
        f.till = edFilterDatumBis->Date().toQDate();
    }
    // UpdateControls() enables this box in project mode alone. In the other modes its index stays
    // in the box but is passed on as 0, so it does not narrow the list.
    f.automatic = cbFilterAutomatic->isEnabled() ? qMax(0, cbFilterAutomatic->currentIndex()) : 0;
    f.assignMode = AssignMode();
    return f;
}

// Installed on the application while mails are read or imported, so it sees the key whichever
// widget has the focus. Escape is swallowed, which keeps it from closing the dialog, and is noted
// in m_escape for the callbacks to pick up.
bool TfrmToDoImportOutlookEmails::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        m_escape = true;
        return true;
    }
    return TfrmKLBaseDialog::eventFilter(watched, event);
}

// Empties the list and fills it from the current folder with the current filter. Without a usable
// source the list stays empty. It is called by both timers, by SetFolder() and after choosing a
// folder.
void TfrmToDoImportOutlookEmails::ReadEmails()
{
    // A read that is still pending is covered by this one and need not run again afterwards.
    StartupTimer->stop();
    TimerReread->stop();
    // The progress window processes events during the read. With m_noEvents set, a filter changed
    // meanwhile starts no second read; the old value returns when the method ends.
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    lvEmails->NoEvents = true;
    lvEmails->Clear();
    // Cleared together with the list, because row i belongs to m_mails.at(i).
    m_mails.clear();
    // No folder chosen yet: the top folder of the first source.
    if (m_folder.isEmpty() && !m_sources.isEmpty()) {
        const TKLMailSourceSettings &first = m_sources.first();
        // An IMAP source starts at "INBOX", other kinds at an empty path.
        SetFolder({first.name, first.kind == TKLMailSourceKind::Imap ? QStringLiteral("INBOX") : QString()});
    }
    const TKLMailSourceSettings *settings = KLFindMailSource(m_sources, m_folder.source);
    if (settings) {
        std::unique_ptr<TKLMailSource> source = KLMakeMailSource(*settings);
        std::unique_ptr<TKLProgressWindow> progress = ProgressFactory(QStringLiteral("Lese E-Mails ..."));
        // The caches may not exist; then no sender counts as a known contact.
        const TKLCaches *caches = KLCachesIfExist();
        // An Escape left over from an earlier run must not cancel this one.
        m_escape = false;
        qApp->installEventFilter(this);
        const TKLMailListRead read = KLReadMailList(
            *source, m_folder.path, Filter(),
            [caches](const QString &address) { return caches && caches->ContactEmails.contains(address); },
            [&] {
                if (progress)
                    progress->ProcessMessages();
                // Reads and clears the flag in one step, so one Escape cancels once. Processing
                // events just before is what lets the key and the cancel button through.
                return std::exchange(m_escape, false) || (progress && progress->Canceled());
            },
            [&](int number, int count) {
                if (!progress)
                    return;
                progress->SetMax(count);
                progress->SetPosition(number);
                progress->SetText(KLMailReadProgressText(number, count));
            });
        qApp->removeEventFilter(this);
        // Closes the progress window before a possible error message appears.
        progress.reset();
        if (!read.ok)
            ShowMessageOwner(this,
                             QStringLiteral("E-Mail-Objekt konnte nicht eingelesen werden.") + QStringLiteral("\r\n\r\n") +
                                 read.error + QStringLiteral("\r\n\r\n") +
                                 QStringLiteral("Bitte prüfen Sie ob Sie den richtigen Mail-Ordner ausgewählt haben. \"%1\"")
                                     .arg(cbOutlookFolder->text()),
                             kMailImportCaption, TMsgDlgType::mtError);
        // Taken over after an error too, so whatever the read delivered is listed.
        m_mails = read.mails;
        // In project mode the user ticks the mails that belong to the project. In the other modes
        // the rows start ticked, since no single project is given.
        const bool tick = AssignMode() != klolamProject;
        for (const TKLMailInfo &mail : std::as_const(m_mails)) {
            // One row per mail in the order of m_mails; TickedMails() relies on equal positions,
            // so no mail may be skipped here.
            TListviewDataItem *row = lvEmails->AddDataitem(mail.subject, mail.id, 0, -1);
            // The address appears alone when the name is missing or merely repeats it, otherwise
            // as "name <address>". Passing both values to one arg() call keeps a "%2" inside a
            // name from being replaced.
            row->item->setText(1, mail.senderName.isEmpty() || mail.senderName == mail.senderAddress
                                      ? mail.senderAddress
                                      : QStringLiteral("%1 <%2>").arg(mail.senderName, mail.senderAddress));
            row->item->setText(2, QLocale(QLocale::German).toString(mail.received.toLocalTime(),
                                                                     QStringLiteral("dd.MM.yyyy hh:mm")));
            row->item->setText(3, FormatByteSize(mail.size));
            row->item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
            // Unread mails have a bold subject.
            if (!mail.seen) {
                QFont bold = row->item->font(0);
                bold.setBold(true);
                row->item->setFont(0, bold);
            }
            if (mail.flagged)
                row->item->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
            row->SetChecked(tick);
        }
    }
    lvEmails->NoEvents = false;
    UpdateControls();
    // Set in showEvent(); cleared here as well when there was no source or the read failed.
    setProperty("klBusy", false);
}

// Pairs rows and mails by position. The loop ends at the shorter of the two, and a row without
// data is passed over.
QList<TKLMailInfo> TfrmToDoImportOutlookEmails::TickedMails() const
{
    QList<TKLMailInfo> ticked;
    for (int i = 0; i < lvEmails->RowCount() && i < m_mails.size(); ++i)
        if (TListviewDataItem *row = lvEmails->GetDataitem(i); row && row->Checked())
            ticked << m_mails.at(i);
    return ticked;
}

void TfrmToDoImportOutlookEmails::setTicks(bool on)
{
    if (on)
        lvEmails->CheckAll();
    else
        lvEmails->UncheckAll();
    // OK and the "none" button depend on the number of ticks.
    UpdateControls();
}

// Derives visibility, availability and the count in the title from the current choices. It changes
// no choice and starts no read, so it can be called after any change once the controls exist.
void TfrmToDoImportOutlookEmails::UpdateControls()
{
    const bool projectMode = rbAssignModeProject->isChecked();
    gbProject->setVisible(projectMode);
    const TSysConfiguration *system = KLSysConfiguration();
    // The task picker needs project mode, the active task module and the import into documents.
    // btnOkClick() goes by this visibility when it decides whether a task is passed on.
    gbTodo->setVisible(projectMode && system && system->ModuleActiveTodo && m_importType == klolitDocument);
    const bool free = cbFilterDateRange->FilterDate() == klfdDateUserdefined;
    edFilterDatumVon->setVisible(free);
    edFilterDatumBis->setVisible(free);
    cbFilterAutomatic->setEnabled(projectMode);
    lbFilterContact->setEnabled(projectMode);
    // Automatic assignment to a client exists for documents only; ReadSettings() replaces a stored
    // mode of that kind for tasks.
    rbAssignModeAutomaticClient->setVisible(m_importType == klolitDocument);
    // Needs a ticked mail, a target and, in project mode, a chosen project. With 5 mails and 2
    // ticks but no project, OK is off in project mode and on with "Ohne Zuordnung".
    btnOk->setEnabled(lvEmails->RowCount() > 0 && lvEmails->CheckCount() > 0 &&
                      (!projectMode || IsGUIDSet(cbProject->project_nr())) &&
                      (rbImportTypeDatabase->isChecked() || rbImportTypeLink->isChecked() ||
                       rbImportTypeProjectHierarchy->isChecked()));
    btnSelectAll->setEnabled(lvEmails->RowCount() > 0);
    btnSelectNone->setEnabled(lvEmails->CheckCount() > 0);
    gbMain->setTitle(QStringLiteral("E-Mails") + QStringLiteral(" (%1)").arg(lvEmails->RowCount()));
}

// Asks for confirmation, imports the ticked mails with a progress window and reports the outcome.
// The list and its ticks stay as they are and the dialog remains open.
void TfrmToDoImportOutlookEmails::btnOkClick()
{
    const QList<TKLMailInfo> ticked = TickedMails();
    if (ticked.isEmpty())
        return;
    const QString question = Target() == TKLMailImportTarget::Database
                                 ? QStringLiteral("Wollen Sie wirklich %1 Nachrichten in die Datenbank importieren?")
                                 : QStringLiteral("Wollen Sie wirklich %1 Nachrichten als Dateiverknüpfung auf den "
                                                  "Server importieren?");
    if (!AskYesNoQuestion(this, question.arg(ticked.size()), kMailImportCaption, TMsgDlgType::mtConfirmation,
                          QStringLiteral("icoQuestion"), mrYes, kImportQuestionKey))
        return;
    // The source is found again through the folder the list was read from; if its name matches no
    // source, nothing is imported.
    const TKLMailSourceSettings *settings = KLFindMailSource(m_sources, m_folder.source);
    if (!settings)
        return;
    std::unique_ptr<TKLMailSource> source = KLMakeMailSource(*settings);
    TKLMailImportOptions options;
    options.importType = m_importType;
    options.assignMode = AssignMode();
    options.target = Target();
    options.project_nr = cbProject->project_nr();
    // A task chosen earlier must not be used once its box is hidden. isVisibleTo() asks for the
    // state relative to the dialog and so does not depend on the dialog being on screen.
    options.todo_nr = gbTodo->isVisibleTo(this) ? cbTodo->todo_nr() : QString();
    options.sourceName = folderSetting(settings);
    options.folder = m_folder.path;
    std::unique_ptr<TKLProgressWindow> progress;
    m_escape = false;
    qApp->installEventFilter(this);
    const TKLMailImportResult result =
        KLImportMails(*source, ticked, options, [&](int number, int count, const TKLMailInfo &mail) {
            // Created with the first mail, so a run that reports no mail shows no window. If the
            // factory returns null, the import goes on without one.
            if (!progress) {
                progress = ProgressFactory(kMailImportCaption);
                if (progress)
                    progress->SetMax(count);
            }
            if (!progress)
                return true;
            // The callback puts the bar at the mails already passed: for message 3 of 10 it stands
            // at 2.
            progress->SetPosition(number - 1);
            progress->SetText(QStringLiteral("Betreff:") + u' ' + mail.subject);
            progress->SetText2(QStringLiteral("Nachricht %1 / %2").arg(number).arg(count));
            progress->ProcessMessages();
            // false asks for a stop, after Escape or the cancel button; as in ReadEmails(), the
            // Escape is used up by this test.
            return !std::exchange(m_escape, false) && !progress->Canceled();
        });
    qApp->removeEventFilter(this);
    progress.reset();
    // A refused run ends here without the closing message and does not change the count.
    if (result.refused)
        return;
    // Adds up over several imports in one session: 3 created and 2 changed, then 1 created, make
    // 6. Updated mails count like new ones.
    m_imported += result.created + result.changed;
    QString text = KLMailImportDoneText(result.created, result.changed);
    // The problems follow after a blank line, one per line.
    if (!result.problems.isEmpty())
        text += QStringLiteral("\r\r") + result.problems.join(u'\r');
    ShowMessageOwner(this, text, kMailImportCaption, TMsgDlgType::mtInformation, QStringLiteral("icoOK"), kImportDoneKey);
}

// Loads the stored choices once; a later call returns early so that it does not overwrite what the
// user has set since.
void TfrmToDoImportOutlookEmails::ReadSettings()
{
    TfrmKLBaseDialog::ReadSettings();
    if (m_settingsRead)
        return;
    m_settingsRead = true;
    // Keeps SetFolder() and the filter handlers from starting a read while the fields are being
    // filled.
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    const QString s = section();
    const bool link = KLReadUserParam(s, QStringLiteral("rbImportTypeLink"), false).toBool();
    const bool tree = KLReadUserParam(s, QStringLiteral("rbImportTypeProjectHierarchy"), false).toBool();
    // A stored server target counts only while its folder is usable now; otherwise the next case
    // applies, and finally the database.
    if (link && rbImportTypeLink->isEnabled())
        rbImportTypeLink->setChecked(true);
    else if (tree && rbImportTypeProjectHierarchy->isEnabled())
        rbImportTypeProjectHierarchy->setChecked(true);
    else
        rbImportTypeDatabase->setChecked(true);
    // A stored mode takes precedence over the one the opener passed to Preset(); that one serves
    // as the default when nothing is stored.
    int mode = KLReadUserParam(s, QStringLiteral("rbAssignMode"), int(AssignMode())).toInt();
    // The button for the client mode is hidden for tasks, so a stored value of that kind becomes
    // project mode.
    if (m_importType == klolitTodo && mode == klolamAutomaticClient)
        mode = klolamProject;
    Preset(m_presetProject, m_presetTodo, TKLOutlookAssignMode(qBound(0, mode, 3)));
    // A project from the opener wins over the stored one, and a stored text that is no GUID key is
    // ignored.
    if (!IsGUIDSet(m_presetProject)) {
        const QString stored = KLReadUserParam(s, QStringLiteral("cbProject"), QString()).toString();
        if (KLIsGuidKeyText(stored))
            cbProject->setProject_nr(stored);
    }
    edFilterText->SetSearchtext(KLReadUserParam(s, QStringLiteral("edFilterText"), QString()).toString());
    const auto index = [&](QComboBox *box, const char *key) {
        const int i = KLReadUserParam(s, QLatin1String(key), 0).toInt();
        // An index the box does not have becomes 0, "< Alle >". The status box has three entries,
        // so a stored 3 or -1 gives 0.
        box->setCurrentIndex(i >= 0 && i < box->count() ? i : 0);
    };
    index(cbFilterEmailFlagged, "cbFilterEmailFlagged");
    index(cbFilterEmailStatus, "cbFilterEmailStatus");
    index(cbFilterAutomatic, "cbFilterAutomatic");
    const int range = KLReadUserParam(s, QStringLiteral("cbFilterDateRange"), int(klfdDateThisMonth)).toInt();
    // A number that is not among the offered ranges is replaced by the current month, the same as
    // when nothing is stored.
    const TqvKLTreeFilterDate filter =
        KLImportDateRangeComboItems().contains(TqvKLTreeFilterDate(range)) ? TqvKLTreeFilterDate(range) : klfdDateThisMonth;
    if (filter == klfdDateUserdefined) {
        edFilterDatumVon->setDate(TDateTime(KLReadUserParam(s, QStringLiteral("edFilterDatumVon"), 0.0).toDouble()));
        edFilterDatumBis->setDate(TDateTime(KLReadUserParam(s, QStringLiteral("edFilterDatumBis"), 0.0).toDouble()));
    }
    cbFilterDateRange->SetFilterDate(filter);
    // A folder set before the settings are read is kept. A stored one needs a source that is still
    // configured; otherwise ReadEmails() falls back to the first source.
    if (m_folder.isEmpty()) {
        const TKLMailFolderRef stored{KLReadUserParam(s, QStringLiteral("MailSource"), QString()).toString(),
                                      KLReadUserParam(s, QStringLiteral("MailFolder"), QString()).toString()};
        if (KLFindMailSource(m_sources, stored.source))
            SetFolder(stored);
    }
    UpdateControls();
}

void TfrmToDoImportOutlookEmails::WriteSettings()
{
    TfrmKLBaseDialog::WriteSettings();
    // Without a previous ReadSettings() the fields hold mere defaults, which would overwrite the
    // stored choices.
    if (!m_settingsRead)
        return;
    const QString s = section();
    KLWriteUserParam(s, QStringLiteral("rbImportTypeDatabase"), rbImportTypeDatabase->isChecked());
    KLWriteUserParam(s, QStringLiteral("rbImportTypeLink"), rbImportTypeLink->isChecked());
    KLWriteUserParam(s, QStringLiteral("rbImportTypeProjectHierarchy"), rbImportTypeProjectHierarchy->isChecked());
    KLWriteUserParam(s, QStringLiteral("rbAssignMode"), int(AssignMode()));
    KLWriteUserParam(s, QStringLiteral("cbProject"), cbProject->project_nr());
    KLWriteUserParam(s, QStringLiteral("edFilterText"), edFilterText->Searchtext());
    KLWriteUserParam(s, QStringLiteral("cbFilterEmailFlagged"), cbFilterEmailFlagged->currentIndex());
    KLWriteUserParam(s, QStringLiteral("cbFilterEmailStatus"), cbFilterEmailStatus->currentIndex());
    KLWriteUserParam(s, QStringLiteral("cbFilterDateRange"), int(cbFilterDateRange->FilterDate()));
    // Dates are stored, as day numbers, for a user-defined range only; ReadSettings() reads them
    // back under the same condition.
    if (cbFilterDateRange->FilterDate() == klfdDateUserdefined) {
        KLWriteUserParam(s, QStringLiteral("edFilterDatumVon"), edFilterDatumVon->Date().days());
        KLWriteUserParam(s, QStringLiteral("edFilterDatumBis"), edFilterDatumBis->Date().days());
    }
    KLWriteUserParam(s, QStringLiteral("cbFilterAutomatic"), cbFilterAutomatic->currentIndex());
}

void TfrmToDoImportOutlookEmails::Displaystatus()
{
    // Guards against a call that comes before buildControls() has created the list.
    if (lvEmails)
        UpdateControls();
}

// Starts the first read through the timer instead of reading here, so the dialog can appear before
// the source is asked.
void TfrmToDoImportOutlookEmails::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    setProperty("klBusy", true);
    StartupTimer->start();
}

// True when at least one mail was imported, however the dialog was closed. Without a configured
// source a message appears instead of the dialog and the result is false.
bool ShowImportOutlookEmailsDialog(QWidget *owner, const QString &project_nr, const QString &todo_nr,
                                   TKLOutlookAssignMode assignMode, TKLOutlookImportType importType)
{
    const QList<TKLMailSourceSettings> sources = KLReadMailSources();
    if (sources.isEmpty()) {
        ShowMessageOwner(owner, KLNoMailSourceText(), kMailImportCaption, TMsgDlgType::mtInformation);
        return false;
    }
    TfrmToDoImportOutlookEmails form(owner ? owner : QApplication::activeWindow(), importType, sources);
    // Must come before exec(), because ReadSettings() uses the remembered project and task.
    form.Preset(project_nr, todo_nr, assignMode);
    form.exec();
    return form.ImportedMails() > 0;
}

// Registers the dialogs of the mail import with the hooks through which other code opens them; it
// has to run before one of these hooks is used.
void KLInstallMailImportDialog()
{
    KLShowImportOutlookEmailsHook().set([](void *owner, const QString &project_nr, const QString &todo_nr,
                                           TKLOutlookAssignMode assignMode, TKLOutlookImportType type) {
        // The owner arrives as void *, so callers must pass a pointer that was a QWidget * when
        // converted; null leads to the active window.
        return ShowImportOutlookEmailsDialog(static_cast<QWidget *>(owner), project_nr, todo_nr, assignMode, type);
    });
    // Read, changed and written back as a whole, so entries set by others are kept.
    TKLTaskTreeExtDialogs dialogs = KLTaskTreeExtDialogsHook().get();
    dialogs.importMails = [](QWidget *owner, const QString &project_nr) {
        // From the task tree the import goes into tasks, with the project given and no task
        // preset.
        return ShowImportOutlookEmailsDialog(owner, project_nr, QString(), klolamProject, klolitTodo);
    };
    KLTaskTreeExtDialogsHook().set(dialogs);
    KLConfigMailSourcesHook().set([](QWidget *owner) { return ShowConfigMailSources(owner); });
}

} // namespace kl
