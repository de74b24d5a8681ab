// The task import dialog.

#include "taskimportdialog.h"

#include "guidkeys.h"
#include "kl_clock.h"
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
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "modelsql.h"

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
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <algorithm>

namespace kl {

namespace {

// The settings are stored under this name. Changing it would make ReadSettings miss the values
// saved so far.
const QString kTaskImportSection = QStringLiteral("frmToDoImportOutlook");
const QString kTaskImportDialogCaption = QStringLiteral("Aufgabenimport");

// Returns the widget in its own type, so that it can be named and assigned in one expression.
template <class W> W *taskImportNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QString taskImportCell(TDateTime value)
{
    // A date of 0 means not set and gives an empty cell. In the format, mm is the month and nn the
    // minutes.
    return value.days() == 0.0 ? QString() : FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), value);
}


} // namespace

// The controls have to exist before the handlers, the timer and updateButtons use them, so
// buildControls comes first.
TfrmToDoImportOutlook::TfrmToDoImportOutlook(QWidget *owner)
    : TfrmKLBaseDialog(owner, QStringLiteral("frmToDoImportOutlook"))
{
    setWindowTitle(kTaskImportDialogCaption);
    dialogheader->SetTitel(QStringLiteral("Aufgabenimport aus den Outlook-Aufgaben"));
    dialogheader->SetText({QStringLiteral("Bitte wählen Sie die Aufgaben aus, die in den Vantrel übertragen werden "
                                          "sollen. Falls diese bereits vorhanden sind, werden die Daten aktualisiert.")});
    btnOk->setText(QStringLiteral("&Importieren"));
    btnCancel->setText(QStringLiteral("Schließen"));
    SetHelpTopic(QStringLiteral("todo_import_outlook.htm"));
    CenterOnOwner = true;
    buildControls();
    // Without this the button would also accept and close the dialog. As it is, the dialog stays
    // open after an import and several can follow one another until the user closes it.
    disconnect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOk, &QPushButton::clicked, this, &TfrmToDoImportOutlook::btnOkClick);
    // The window is made through this function when btnOkClick first needs it. A null result is
    // allowed, and the import then runs without a progress window.
    ProgressFactory = [this](const QString &caption) { return KLCreateProgressWindow(caption, this); };

    StartupTimer = new QTimer(this);
    // The short single delay lets the dialog appear before the file is read. showEvent starts the
    // timer.
    StartupTimer->setInterval(100);
    StartupTimer->setSingleShot(true);
    connect(StartupTimer, &QTimer::timeout, this, [this] { ReadList(); });
    dialogheader->setFixedHeight(72);
    resize(900, 600);
    setMinimumSize(620, 480);
    // No list has been read yet, so this disables the import button and hides the date fields if
    // the range isn't user-defined.
    updateButtons();
}

TfrmToDoImportOutlook::~TfrmToDoImportOutlook() = default;

void TfrmToDoImportOutlook::buildControls()
{
    auto *content = new QVBoxLayout;
    content->setContentsMargins(8, 6, 8, 6);
    // The content goes above whatever the base dialog has in paMain and takes the spare height.
    // The cast needs that layout to be a vertical box.
    static_cast<QVBoxLayout *>(paMain->layout())->insertLayout(0, content, 1);

    // The task source: the calendar file.
    auto *gbFile = taskImportNamed(new QGroupBox(QStringLiteral("Kalenderdatei (iCalendar)"), paMain), "gbFile");
    auto *fl = new QHBoxLayout(gbFile);
    auto *lbFile = new QLabel(QStringLiteral("&Datei"), gbFile);
    edFileName = taskImportNamed(new QLineEdit(gbFile), "edFileName");
    edFileName->setPlaceholderText(QStringLiteral("Bitte wählen Sie eine Datei (*.ics)"));
    lbFile->setBuddy(edFileName);
    btnFileName = taskImportNamed(new QToolButton(gbFile), "btnFileName");
    btnFileName->setText(QStringLiteral("..."));
    btnFileName->setToolTip(QStringLiteral("Kalenderdatei wählen"));
    fl->addWidget(lbFile);
    fl->addWidget(edFileName, 1);
    fl->addWidget(btnFileName);
    content->addWidget(gbFile);
    connect(btnFileName, &QToolButton::clicked, this, [this] { chooseFile(); });
    // editingFinished comes on Enter and again when the field loses focus. Comparing with the name
    // in use avoids reading the same file twice.
    connect(edFileName, &QLineEdit::editingFinished, this, [this] {
        if (edFileName->text() != m_fileName)
            SetFileName(edFileName->text());
    });

    gbSearch = taskImportNamed(new QGroupBox(QStringLiteral("Suche"), paMain), "gbSearch");
    auto *sg = new QGridLayout(gbSearch);
    edFilterText = taskImportNamed(new TKLSearchEdit(gbSearch), "edFilterText");
    cbFilterAufgabenStatus = taskImportNamed(new QComboBox(gbSearch), "cbFilterAufgabenStatus");
    // Filter() uses the index of this box as the state, so the captions must stand in the order of
    // the state values.
    cbFilterAufgabenStatus->addItems(KLTaskImportStateCaptions());
    cbFilterDateRange = taskImportNamed(new TqvKLDateRangeCombo(gbSearch), "cbFilterDateRange");
    cbFilterDateRange->SetDropdownItems(KLImportDateRangeComboItems());
    lbFilterDatumVon = new QLabel(QStringLiteral("Von"), gbSearch);
    edFilterDatumVon = taskImportNamed(new TKLPickDate(gbSearch), "edFilterDatumVon");
    lbFilterDatumBis = new QLabel(QStringLiteral("Bis"), gbSearch);
    edFilterDatumBis = taskImportNamed(new TKLPickDate(gbSearch), "edFilterDatumBis");
    edFilterDatumVon->setFixedWidth(110);
    edFilterDatumBis->setFixedWidth(110);
    // The range box is linked to both date fields. They are shown only for the user-defined range,
    // see updateButtons.
    cbFilterDateRange->SetDateEditFrom(edFilterDatumVon);
    cbFilterDateRange->SetDateEditTill(edFilterDatumBis);
    // The buddy makes the shortcut letter of a label move the focus to its field.
    const auto caption = [gb = gbSearch](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, gb);
        label->setBuddy(buddy);
        return label;
    };
    sg->addWidget(caption(QStringLiteral("&Text"), edFilterText), 0, 0);
    sg->addWidget(edFilterText, 0, 1, 1, 5);
    sg->addWidget(caption(QStringLiteral("&Status"), cbFilterAufgabenStatus), 1, 0);
    sg->addWidget(cbFilterAufgabenStatus, 1, 1);
    sg->addWidget(caption(QStringLiteral("&Erstellt"), cbFilterDateRange), 2, 0);
    sg->addWidget(cbFilterDateRange, 2, 1);
    sg->addWidget(lbFilterDatumVon, 2, 2);
    sg->addWidget(edFilterDatumVon, 2, 3);
    sg->addWidget(lbFilterDatumBis, 2, 4);
    sg->addWidget(edFilterDatumBis, 2, 5);
    sg->setColumnStretch(6, 1);
    content->addWidget(gbSearch);

    // One handler serves all the filters. A change reads the file again and builds the rows anew.
    // m_noEvents is set while ReadList and ReadSettings work, so values they set in the controls
    // don't start another read.
    const auto filterChanged = [this] {
        if (!m_noEvents)
            ReadList();
    };
    edFilterText->OnButtonClick = [filterChanged](QObject *) { filterChanged(); };
    connect(cbFilterAufgabenStatus, &QComboBox::activated, this, filterChanged);
    cbFilterDateRange->OnFilterDateChanged = [filterChanged](QObject *) { filterChanged(); };
    edFilterDatumVon->OnChange = [filterChanged](TKLPickDate *) { filterChanged(); };
    edFilterDatumBis->OnChange = [filterChanged](TKLPickDate *) { filterChanged(); };

    // The helper builds the box, the list, its two buttons and the menu. The first callback ticks
    // or unticks all rows, the second updates the buttons after a change; the widgets are then
    // kept as members.
    const TKLImportTickList ticks = KLAddImportTickList(
        this, paMain, QStringLiteral("Aufgaben"), "gbTasks", "lvFields", [this](bool on) { setTicks(on); },
        [this] { updateButtons(); });
    gbTasks = ticks.box;
    btnSelectAll = ticks.selectAll;
    btnSelectNone = ticks.selectNone;
    lvFields = ticks.list;
    pmList = ticks.menu;
    lvFields->setColumnCount(5);
    lvFields->setHeaderLabels({QStringLiteral("Betreff"), QStringLiteral("Erstellt am"), QStringLiteral("Beginnt am"),
                               QStringLiteral("Fällig am"), QStringLiteral("Erledigt am")});
    // The spare width should go to the subject in column 0, so the last column must not stretch.
    lvFields->header()->setStretchLastSection(false);
    lvFields->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The date columns take a date with its time.
    const int dateWidth = lvFields->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00")) + 24;
    // The measured width wins when it is larger: 130 gives all four date columns 130, while 100
    // leaves the first at 120 and the others at 110. Column 0 is left out because it stretches.
    for (int c = 1; c < 5; ++c)
        lvFields->setColumnWidth(c, std::max(c == 1 ? 120 : 110, dateWidth));
    content->addWidget(gbTasks, 1);

    gbProject = taskImportNamed(new QGroupBox(QStringLiteral("Anhängen an Projekt"), paMain), "gbProject");
    auto *pl = new QHBoxLayout(gbProject);
    cbProject = taskImportNamed(new TKLPickProject(gbProject), "cbProject");
    cbProject->SetEmptyText(QStringLiteral("Suchen"));
    cbProject->SetTitle(QStringLiteral("Projekt für Import wählen"));
    cbProject->SetTitletext({QStringLiteral("Bitte wählen Sie ein Projekt an das Sie die E-Mails anhängen möchten.")});
    pl->addWidget(cbProject);
    content->addWidget(gbProject);
}

// Has to be called before the settings are read, since a valid preset keeps ReadSettings from
// loading the stored project. A key that isn't set leaves the field unchanged.
void TfrmToDoImportOutlook::PresetProject(const QString &projectNr)
{
    m_presetProject = projectNr;
    if (IsGUIDSet(projectNr))
        cbProject->setProject_nr(projectNr);
}

// The single way in for a new file name, whether typed, chosen or stored. The trimmed name is
// written back to the field, and setText doesn't emit editingFinished, so this can't call itself.
void TfrmToDoImportOutlook::SetFileName(const QString &fileName)
{
    m_fileName = fileName.trimmed();
    if (edFileName->text() != m_fileName)
        edFileName->setText(m_fileName);
    // Before the dialog shows, the timer reads the list once the settings are in.
    if (m_settingsRead && !m_noEvents)
        ReadList();
}

void TfrmToDoImportOutlook::chooseFile()
{
    TFileQuery query;
    query.kind = TFileQueryKind::OpenFile;
    query.caption = QStringLiteral("Kalenderdatei wählen");
    query.filter = QStringLiteral("iCalendar-Dateien (*.ics)|*.ics|Alle Dateien (*.*)|*.*");
    query.owner = this;
    QString path = m_fileName;
    // Choosing the same file again still reads it, unlike leaving the text field unchanged. That
    // is a way to pick up a file that has been altered meanwhile.
    if (AskFileName(query, path) && !path.isEmpty())
        SetFileName(path);
}

TKLTaskImportFilter TfrmToDoImportOutlook::Filter() const
{
    TKLTaskImportFilter f;
    f.text = edFilterText->Searchtext();
    // With nothing selected the index is -1, and all states are taken.
    f.state = cbFilterAufgabenStatus->currentIndex() < 0 ? kltisAll : cbFilterAufgabenStatus->currentIndex();
    f.range = cbFilterDateRange->FilterDate();
    // Both dates are passed along whatever the range is.
    f.from = edFilterDatumVon->Date();
    f.till = edFilterDatumBis->Date();
    return f;
}

// Reads the file with the current filter and fills m_tasks and the list together. An empty file
// name just leaves both empty. It runs from the startup timer, on a filter change and on a new
// file name.
void TfrmToDoImportOutlook::ReadList()
{
    // If a filter or file change gets here before the startup timer, the pending read is dropped
    // instead of being done a second time.
    StartupTimer->stop();
    // Puts back the former value on leaving the method, so a caller that had already set
    // m_noEvents keeps it set.
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    lvFields->NoEvents = true;
    lvFields->Clear();
    m_tasks.clear();
    if (!m_fileName.isEmpty()) {
        const KLModelWaitCursor wait;
        TKLIcalTaskSource source(m_fileName);
        const TKLTaskImportList list = KLReadTaskImportList(source, Filter(), Today());
        // A failed read is an error, while a key problem is only a warning. In both cases the
        // method goes on and lists whatever rows came back.
        if (!list.read)
            ShowMessageOwner(this, list.readError, kTaskImportDialogCaption, TMsgDlgType::mtError);
        else if (!list.keyError.isEmpty())
            ShowMessageOwner(this,
                             list.keyError + QStringLiteral("\r\rDie Aufgaben können trotzdem importiert werden; ein "
                                                            "weiterer Import legt sie dann aber neu an."),
                             kTaskImportDialogCaption, TMsgDlgType::mtWarning);
        // TickedTasks finds a task by its row number, so the rows must be added in the order of
        // m_tasks.
        m_tasks = list.rows;
        for (const TKLTask &t : std::as_const(m_tasks)) {
            TListviewDataItem *row = lvFields->AddDataitem(t.subject, t.todo_nr, 0, -1);
            row->item->setText(1, taskImportCell(t.CreationTime));
            row->item->setText(2, taskImportCell(t.StartDate));
            row->item->setText(3, taskImportCell(t.DueDate));
            row->item->setText(4, taskImportCell(t.DateCompleted));
            row->item->setToolTip(0, t.body);
        }
    }
    // List events are allowed again only after all rows are in. They were off during filling, so
    // updateButtons is called once by hand.
    lvFields->NoEvents = false;
    updateButtons();
    // Ends the busy state that showEvent has set, also when there was no file to read.
    setProperty("klBusy", false);
}

// Row i stands for task i, as ReadList adds them. With rows 0 and 2 of three ticked, tasks 0 and 2
// come back. The loop stops at the shorter of the two, and a missing row is skipped.
QList<TKLTask> TfrmToDoImportOutlook::TickedTasks() const
{
    QList<TKLTask> ticked;
    for (int i = 0; i < lvFields->RowCount() && i < m_tasks.size(); ++i)
        if (TListviewDataItem *row = lvFields->GetDataitem(i); row && row->Checked())
            ticked << m_tasks.at(i);
    return ticked;
}

void TfrmToDoImportOutlook::setTicks(bool on)
{
    if (on)
        lvFields->CheckAll();
    else
        lvFields->UncheckAll();
    // The buttons are updated here explicitly, whether or not the list reports the ticks it was
    // given.
    updateButtons();
}

void TfrmToDoImportOutlook::updateButtons()
{
    // The from and till fields are only of use for the user-defined range and are hidden
    // otherwise. Filter changes reach this through ReadList.
    const bool free = cbFilterDateRange->FilterDate() == klfdDateUserdefined;
    for (QWidget *w : {static_cast<QWidget *>(lbFilterDatumVon), static_cast<QWidget *>(edFilterDatumVon),
                       static_cast<QWidget *>(lbFilterDatumBis), static_cast<QWidget *>(edFilterDatumBis)})
        w->setVisible(free);
    // Importing needs at least one ticked row, so an empty list disables the button too.
    btnOk->setEnabled(lvFields->RowCount() > 0 && lvFields->CheckCount() > 0);
    btnSelectAll->setEnabled(lvFields->RowCount() > 0);
    btnSelectNone->setEnabled(lvFields->CheckCount() > 0);
    gbTasks->setTitle(QStringLiteral("Aufgaben") + QStringLiteral(" (%1)").arg(lvFields->RowCount()));
}

// Imports the ticked tasks and leaves the dialog open. The callback runs before each task and
// stops the import by returning false.
void TfrmToDoImportOutlook::btnOkClick()
{
    const QList<TKLTask> ticked = TickedTasks();
    if (ticked.isEmpty())
        return;
    std::unique_ptr<TKLProgressWindow> progress;
    const TKLTaskImportResult result =
        KLRunTaskImport(this, ticked, cbProject->project_nr(), [&](int index, int total, const TKLTask &task) {
            // The window is created at the first task, so none flashes up if the import ends
            // before that.
            if (!progress) {
                progress = ProgressFactory(kTaskImportDialogCaption);
                if (progress)
                    progress->SetMax(total);
            }
            // Without a window there is nothing to cancel, and the import simply goes on.
            if (!progress)
                return true;
            // index counts the tasks already done. For the fourth of ten, index is 3: the bar
            // stands at 3 and the text reads "Datensatz 4 / 10". At 0 there is no progress to show
            // yet.
            if (index > 0) {
                progress->SetPosition(index);
                progress->ProcessMessages();
                if (progress->Canceled())
                    return false;
            }
            progress->SetText(QStringLiteral("Betreff:") + u' ' + task.subject);
            progress->SetText2(QStringLiteral("Datensatz %1 / %2").arg(index + 1).arg(total));
            // The import blocks the event loop, so events are processed here by hand. This draws
            // the new text and lets a click on cancel through, which is why Canceled() is asked
            // once more afterwards.
            progress->ProcessMessages();
            return !progress->Canceled();
        });
    progress.reset();
    // The sum grows over several imports in the same dialog. ShowTodoImportOutlook uses it to tell
    // whether anything was imported.
    m_imported += result.added + result.changed;
}

void TfrmToDoImportOutlook::ReadSettings()
{
    TfrmKLBaseDialog::ReadSettings();
    if (m_settingsRead)
        return;
    // The flag is set once, so a later call doesn't overwrite what the user has chosen. It also
    // allows SetFileName to read the list and WriteSettings to save.
    m_settingsRead = true;
    // Keeps the assignments below from reading the file once per control. The startup timer reads
    // it with all filters in place.
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    if (!IsGUIDSet(m_presetProject)) {
        const QString stored = KLReadUserParam(kTaskImportSection, QStringLiteral("cbProject"), QString()).toString();
        // A stored text that isn't a key is ignored, and the project stays empty.
        if (KLIsGuidKeyText(stored))
            cbProject->setProject_nr(stored);
    }
    const int state = KLReadUserParam(kTaskImportSection, QStringLiteral("cbFilterAufgabenStatus"), 0).toInt();
    // A stored index outside the box falls back to 0: with four entries, both -1 and 7 select the
    // first.
    cbFilterAufgabenStatus->setCurrentIndex(state >= 0 && state < cbFilterAufgabenStatus->count() ? state : 0);
    edFilterText->SetSearchtext(KLReadUserParam(kTaskImportSection, QStringLiteral("edFilterText"), QString()).toString());
    const int range = KLReadUserParam(kTaskImportSection, QStringLiteral("cbFilterDateRange"), int(klfdDateThisMonth)).toInt();
    // A stored range that the box doesn't offer falls back to this month.
    const TqvKLTreeFilterDate filter =
        KLImportDateRangeComboItems().contains(TqvKLTreeFilterDate(range)) ? TqvKLTreeFilterDate(range) : klfdDateThisMonth;
    // The dates matter only for the user-defined range and are set before the range itself is
    // selected.
    if (filter == klfdDateUserdefined) {
        const double from = KLReadUserParam(kTaskImportSection, QStringLiteral("edFilterDatumVon"), 0.0).toDouble();
        const double till = KLReadUserParam(kTaskImportSection, QStringLiteral("edFilterDatumBis"), 0.0).toDouble();
        edFilterDatumVon->setDate(TDateTime(from));
        edFilterDatumBis->setDate(TDateTime(till));
    }
    cbFilterDateRange->SetFilterDate(filter);
    // A file name set before the dialog opened takes precedence over the stored one.
    if (m_fileName.isEmpty())
        SetFileName(KLReadUserParam(kTaskImportSection, QStringLiteral("edFileName"), QString()).toString());
    updateButtons();
}

void TfrmToDoImportOutlook::WriteSettings()
{
    TfrmKLBaseDialog::WriteSettings();
    // If the settings were never read, the controls still hold their initial values, and saving
    // those would overwrite the user's stored choice.
    if (!m_settingsRead)
        return;
    KLWriteUserParam(kTaskImportSection, QStringLiteral("cbProject"), cbProject->project_nr());
    KLWriteUserParam(kTaskImportSection, QStringLiteral("cbFilterAufgabenStatus"), cbFilterAufgabenStatus->currentIndex());
    KLWriteUserParam(kTaskImportSection, QStringLiteral("edFilterText"), edFilterText->Searchtext());
    KLWriteUserParam(kTaskImportSection, QStringLiteral("cbFilterDateRange"), int(cbFilterDateRange->FilterDate()));
    // With any other range the dates saved last are left as they are.
    if (cbFilterDateRange->FilterDate() == klfdDateUserdefined) {
        KLWriteUserParam(kTaskImportSection, QStringLiteral("edFilterDatumVon"), edFilterDatumVon->Date().days());
        KLWriteUserParam(kTaskImportSection, QStringLiteral("edFilterDatumBis"), edFilterDatumBis->Date().days());
    }
    // Saves the trimmed name in use and not the text of the field, which may still be in the
    // middle of being edited.
    KLWriteUserParam(kTaskImportSection, QStringLiteral("edFileName"), m_fileName);
}

void TfrmToDoImportOutlook::Displaystatus()
{
    // Before buildControls has set the list there is nothing to update.
    if (lvFields)
        updateButtons();
}

void TfrmToDoImportOutlook::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    // Busy until the timer has read the list (a picture waits for it).
    setProperty("klBusy", true);
    // The list is read again each time the dialog is shown. Starting a timer that is already
    // running just begins its delay anew, so two show events in a row lead to one read.
    StartupTimer->start();
}

void TfrmToDoImportOutlook::keyReleaseEvent(QKeyEvent *event)
{
    // F1 acts on release and only while the help button is visible. Otherwise the key goes to the
    // base class.
    if (event->key() == Qt::Key_F1 && btnHelp->isVisible()) {
        btnHelp->click();
        return;
    }
    TfrmKLBaseDialog::keyReleaseEvent(event);
}

// Opens the dialog and waits until it is closed. The result is true only if at least one task was
// added or changed; a user without Outlook, an unavailable source and an import of nothing all
// give false.
bool ShowTodoImportOutlook(QWidget *owner, const QString &projectNr)
{
    if (!KLCurrentUserHasOutlook())
        return false;
    // The task source of the program is a calendar file, which can always be chosen.
    QString why;
    // The source is created without a file just to ask whether it can be used. The reason comes
    // back in why and is shown to the user.
    if (!TKLIcalTaskSource(QString()).Available(why)) {
        ShowMessageOwner(owner, why, kTaskImportDialogCaption, TMsgDlgType::mtError);
        return false;
    }
    TfrmToDoImportOutlook form(owner);
    // The project is preset before exec, because the stored one is not loaded when a valid preset
    // is there.
    form.PresetProject(projectNr);
    form.exec();
    // The count decides and not the result of exec, since the import button doesn't accept the
    // dialog and the user leaves it by closing even after a successful import.
    return form.ImportedRows() > 0;
}

} // namespace kl
