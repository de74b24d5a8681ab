// The task import dialog offscreen on the task list's database (Anna signed
// in, 10.03.2026 10:00) with a copy of the import fixture: its texts, the
// list read by the timer with the stored filters ("Dieser Monat" by
// default), the filters read again on a change, the free range's pickers,
// the tick buttons and the import button, two imports of the same tasks
// (new, then changed) with their progress and result, the settings kept on
// close, and the opener's user switch.

#include "../taskeditrules/taskimport_dbfixture.h"

#include "guidkeys.h"
#include "kl_datalistview.h"
#include "kl_daterangeedit.h"
#include "kl_pickdate.h"
#include "kl_qstringprint.h"
#include "kl_searchpicker.h"
#include "kl_testlocations.h"
#include "kl_widgettest.h"
#include "kl_wizardheader.h"
#include "kluserparams.h"
#include "projecttotals.h"
#include "qvmeminifile.h"
#include "taskimportdialog.h"
#include "tasktreetypes.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>

namespace kl::test {
namespace {

// What the import's progress window was shown last.
struct TImportProgressSeen {
    // Counts every window built with this record, while the other fields hold only the values of
    // the window destroyed last.
    int windows = 0;
    QString caption;
    QString text;
    QString text2;
    int max = 0;
};

// The dialog owns its progress window, so a test cannot look at the window once the import is
// over. This class copies the final state into a record the fixture holds, and that record must
// outlive the window.
class TImportRecordingProgress : public TKLHeadlessProgressWindow {
public:
    explicit TImportRecordingProgress(TImportProgressSeen &seen) : m_seen(seen) { ++m_seen.windows; }
    // Copying on destruction catches the last values set, so the caption, texts and maximum are
    // those of the final row, not the first.
    ~TImportRecordingProgress() override
    {
        m_seen.caption = caption_;
        m_seen.text = text_;
        m_seen.text2 = text2_;
        m_seen.max = max_;
    }

private:
    TImportProgressSeen &m_seen;
};

class TaskImportDialogTest : public TaskImportDbFixture {
protected:
    void SetUp() override
    {
        TaskImportDbFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The first test expects the keys of the listed tasks inside this file, so each test gets
        // its own copy.
        file = fixtureCopy(0600);
    }

    // Shows the dialog and waits until its timer has read the list.
    void showAndWait(TfrmToDoImportOutlook &form)
    {
        // The caption is set by the factory itself, since the dialog hands it over only as an
        // argument. Without SetCaption the record would not show what the dialog asked for.
        form.ProgressFactory = [this](const QString &caption) {
            auto progress = std::make_unique<TImportRecordingProgress>(seen);
            progress->SetCaption(caption);
            return progress;
        };
        form.show();
        const QDeadlineTimer deadline(30000);
        // Both conditions are needed: until StartupTimer has fired the dialog may not be busy yet,
        // and afterwards klBusy covers the reading itself. Processing events is what lets the
        // timer fire, and the deadline ends the wait after 30 seconds.
        while ((form.property("klBusy").toBool() || form.StartupTimer->isActive()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_FALSE(form.property("klBusy").toBool()) << "the list was not read";
    }
    static QStringList subjects(const TfrmToDoImportOutlook &form)
    {
        QStringList s;
        for (int i = 0; i < form.lvFields->RowCount(); ++i)
            s << TqvListView::RowText(form.lvFields->Row(i), 0);
        return s;
    }
    // Calls the change handler directly, so the list is read again before this returns. The tests
    // compare rows right afterwards without waiting.
    static void chooseRange(TfrmToDoImportOutlook &form, TqvKLTreeFilterDate range)
    {
        form.cbFilterDateRange->SetFilterDate(range);
        form.cbFilterDateRange->OnFilterDateChanged(form.cbFilterDateRange);
    }

    QString file;
    TqvMemIniFile store;
    // Takes the address of store, so store must be declared before it. Members are destroyed in
    // reverse order, which ends the registration while store still exists.
    ScopedKLUserParams registered{&store};
    TImportProgressSeen seen;
};

TEST_F(TaskImportDialogTest, TextsAndTheListOfThisMonth)
{
    TfrmToDoImportOutlook form(nullptr);
    // The name has to be set before the dialog is shown, because the start timer then reads from
    // it.
    form.SetFileName(file);
    ASSERT_NO_FATAL_FAILURE(showAndWait(form));
    EXPECT_EQ(form.windowTitle(), u"Aufgabenimport");
    EXPECT_EQ(form.dialogheader->Titel(), u"Aufgabenimport aus den Outlook-Aufgaben");
    EXPECT_EQ(form.dialogheader->Text().join(u' '),
              u"Bitte wählen Sie die Aufgaben aus, die in den Vantrel übertragen werden sollen. Falls diese bereits "
              u"vorhanden sind, werden die Daten aktualisiert.");
    EXPECT_EQ(form.btnOk->text(), u"&Importieren");
    EXPECT_EQ(form.btnCancel->text(), u"Schließen");
    EXPECT_EQ(form.cbFilterAufgabenStatus->currentText(), u"< Alle >");
    EXPECT_EQ(form.cbFilterDateRange->FilterDate(), klfdDateThisMonth);
    QStringList headers;
    for (int c = 0; c < form.lvFields->columnCount(); ++c)
        headers << form.lvFields->headerItem()->text(c);
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Betreff"), QStringLiteral("Erstellt am"),
                                    QStringLiteral("Beginnt am"), QStringLiteral("Fällig am"),
                                    QStringLiteral("Erledigt am")}));

    // March: created after 01.03. 0:00 and before 01.04. 0:00 ("Hoch" at 01.03. 0:00 is not).
    EXPECT_EQ(subjects(form), QStringList{QStringLiteral("Niedrig und erledigt")});
    EXPECT_EQ(form.gbTasks->title(), u"Aufgaben (1)");
    EXPECT_FALSE(form.edFilterDatumVon->isVisible());

    chooseRange(form, klfdDateAll);
    EXPECT_EQ(subjects(form), (QStringList{QStringLiteral("Ohne Priorität, zurückgestellt"),
                                           QStringLiteral("Niedrig und erledigt"), QStringLiteral("Hoch und in Arbeit"),
                                           QStringLiteral("Mit Schlüssel")}));
    EXPECT_EQ(form.gbTasks->title(), u"Aufgaben (4)");
    // Row numbers here rely on the order just checked: 0 is the postponed task, 1 the finished
    // one, 2 this one.
    const QTreeWidgetItem *hoch = form.lvFields->Row(2);
    EXPECT_EQ(hoch->text(1), u"01.03.2026 00:00");
    EXPECT_EQ(hoch->text(2), u"02.03.2026 00:00");
    EXPECT_EQ(hoch->text(3), u"05.03.2026 17:00");
    EXPECT_EQ(hoch->text(4), u"");
    // Both the line break and the semicolon in the text must survive reading the file.
    EXPECT_EQ(hoch->toolTip(0), u"Zeile eins\nZeile zwei; mit Semikolon");
    EXPECT_EQ(form.lvFields->Row(0)->text(3), u"") << "no due date: an empty cell";
    EXPECT_EQ(form.lvFields->Row(1)->text(4), u"09.03.2026 11:15");
    // Every listed task has its key, in the row and in the file.
    QFile written(file);
    // Nothing has been imported at this point, so the keys must be in the file as soon as the list
    // has been read.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    for (const TKLTask &t : form.ListedTasks()) {
        EXPECT_TRUE(KLIsGuidKeyText(t.todo_nr));
        EXPECT_TRUE(bytes.contains(t.todo_nr.toUtf8())) << t.subject.toStdString();
    }

    // The enum value serves as the combo index, so the entries must stay in enum order. The range
    // is still "all", which leaves one finished task out of four.
    form.cbFilterAufgabenStatus->setCurrentIndex(kltisDone);
    form.ReadList();
    EXPECT_EQ(subjects(form), QStringList{QStringLiteral("Niedrig und erledigt")});

    chooseRange(form, klfdDateUserdefined);
    EXPECT_TRUE(form.edFilterDatumVon->isVisible());
    EXPECT_TRUE(form.edFilterDatumBis->isVisible());
    saveScreenshot(form, QStringLiteral("taskimportdialog"));
}

TEST_F(TaskImportDialogTest, TicksImportTwiceAndTheSettingsStay)
{
    KLWriteUserParam(QStringLiteral("frmToDoImportOutlook"), QStringLiteral("cbFilterDateRange"), int(klfdDateAll));
    // Each of the four subjects contains an "e", so this filter is active and the list still has 4
    // rows.
    KLWriteUserParam(QStringLiteral("frmToDoImportOutlook"), QStringLiteral("edFilterText"), QStringLiteral("e"));
    // Held by pointer so that the dialog can be destroyed before the stored settings are read
    // back.
    auto form = std::make_unique<TfrmToDoImportOutlook>(nullptr);
    form->SetFileName(file);
    ASSERT_NO_FATAL_FAILURE(showAndWait(*form));
    EXPECT_EQ(form->edFilterText->Searchtext(), u"e");
    ASSERT_EQ(form->lvFields->RowCount(), 4);
    EXPECT_FALSE(form->btnOk->isEnabled());
    form->btnSelectAll->click();
    EXPECT_TRUE(form->btnOk->isEnabled());
    EXPECT_EQ(form->lvFields->CheckCount(), 4);
    form->btnSelectNone->click();
    EXPECT_FALSE(form->btnOk->isEnabled());
    // A single tick set on the row itself, not through a button, must enable the import too.
    form->lvFields->GetDataitem(2)->SetChecked(true);
    EXPECT_TRUE(form->btnOk->isEnabled());
    form->btnSelectAll->click();

    // The table may already hold rows, so the checks below compare against this count.
    const int rows = todoRows();
    // Emptied so that index 0 is the question and index 1 the result of this import.
    notifier->messages.clear();
    form->btnOk->click();
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.at(0).text, u"Wollen Sie wirklich 4 Datensätze in die Datenbank importieren?");
    EXPECT_EQ(notifier->messages.at(1).text, u"Die Datensätze wurden importiert.\r\rNeu: 4\rGeändert: 0");
    EXPECT_EQ(todoRows(), rows + 4);
    EXPECT_EQ(seen.windows, 1);
    EXPECT_EQ(seen.caption, u"Aufgabenimport");
    EXPECT_EQ(seen.max, 4);
    EXPECT_EQ(seen.text, u"Betreff: Mit Schlüssel");
    EXPECT_EQ(seen.text2, u"Datensatz 4 / 4");
    EXPECT_EQ(form->ImportedRows(), 4);
    EXPECT_TRUE(form->isVisible()) << "the dialog stays open for further imports";

    // The same tasks again: changed, no new row.
    notifier->messages.clear();
    // No row is ticked again, so the ticks must outlast the first import. All 4 tasks are
    // recognised: 0 new, 4 changed, and the row count stays at rows + 4.
    form->btnOk->click();
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.at(1).text, u"Die Datensätze wurden importiert.\r\rNeu: 0\rGeändert: 4");
    EXPECT_EQ(todoRows(), rows + 4);

    // Both filters now differ from what was loaded, so finding them in the store proves that
    // closing wrote them.
    chooseRange(*form, klfdDateLastMonth);
    form->cbFilterAufgabenStatus->setCurrentIndex(kltisOpen);
    form->close();
    form.reset();
    const QString section = QStringLiteral("frmToDoImportOutlook");
    // The default of -1 is what a missing entry would return, which keeps it apart from a stored
    // value.
    EXPECT_EQ(KLReadUserParam(section, QStringLiteral("cbFilterDateRange"), -1).toInt(), int(klfdDateLastMonth));
    EXPECT_EQ(KLReadUserParam(section, QStringLiteral("cbFilterAufgabenStatus"), -1).toInt(), int(kltisOpen));
    EXPECT_EQ(KLReadUserParam(section, QStringLiteral("edFilterText"), QString()).toString(), u"e");
    EXPECT_EQ(KLReadUserParam(section, QStringLiteral("edFileName"), QString()).toString(), file);
}

TEST_F(TaskImportDialogTest, TheOpenerNeedsTheUsersSwitchAndReportsAnImport)
{
    KLSetCurrentUserHasOutlook(false);
    // The watcher is not running yet, so this call must return without opening a dialog that
    // nothing would close.
    EXPECT_FALSE(ShowTodoImportOutlook(nullptr));

    KLSetCurrentUserHasOutlook(true);
    // The opener takes no file name, so the path reaches the dialog through its stored settings.
    KLWriteUserParam(QStringLiteral("frmToDoImportOutlook"), QStringLiteral("edFileName"), file);
    KLWriteUserParam(QStringLiteral("frmToDoImportOutlook"), QStringLiteral("cbFilterDateRange"), int(klfdDateAll));
    bool shown = false;
    bool importOnShow = false;
    // The opener returns only after its dialog is closed, so the dialog is operated from this
    // timer, which fires while the opener is waiting.
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *form = dynamic_cast<TfrmToDoImportOutlook *>(w);
            // Skips other windows and a dialog still reading its list; a later tick tries again.
            if (!form || !form->isVisible() || form->property("klBusy").toBool() || form->StartupTimer->isActive())
                continue;
            shown = true;
            if (importOnShow) {
                // An empty pointer means no progress window, and the import must still run to its
                // end.
                form->ProgressFactory = [](const QString &) { return std::unique_ptr<TKLProgressWindow>(); };
                form->lvFields->GetDataitem(0)->SetChecked(true);
                form->btnOk->click();
            }
            form->btnCancel->click();
        }
    });
    watcher.start();
    EXPECT_FALSE(ShowTodoImportOutlook(nullptr)) << "closed without an import";
    EXPECT_TRUE(shown);
    // Reset so that the second pass has to prove on its own that a dialog appeared.
    shown = false;
    importOnShow = true;
    EXPECT_TRUE(ShowTodoImportOutlook(nullptr)) << "one row imported";
    EXPECT_TRUE(shown);
    watcher.stop();
    // The switch is not tied to the dialog, so it is turned off again for tests that run later in
    // the same process.
    KLSetCurrentUserHasOutlook(false);
}

} // namespace
} // namespace kl::test
