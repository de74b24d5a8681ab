// The two client import dialogs offscreen ("Alt GmbH" number 10, Anna signed
// in, 10.03.2026 10:00): the text-file dialog reads its file, counts the
// lines, maps a field through its combo (preview and stored key), imports
// twice (new, then changed) and keeps its settings; the contact dialog lists
// a scripted source newest first, ticks, imports with the number written
// back and closes with OK.

#include "../clientrules/clientimport_dbfixture.h"

#include "clientimportcontactsdialog.h"
#include "clientimportcsvdialog.h"
#include "contactsourcescripted.h"
#include "kl_datalistview.h"
#include "kl_daterangeedit.h"
#include "kl_pickdate.h"
#include "kl_registry.h"
#include "kl_sysutils.h"
#include "kl_widgettest.h"
#include "kluserparams.h"
#include "projecttotals.h"
#include "qvmeminifile.h"
#include "sysinfo.h"

#include <QComboBox>
#include <QToolButton>
#include <QMenu>
#include <QFile>
#include <QDir>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace kl::test {
namespace {

// Runs the real dialogs against the test database, while settings and registry live in memory and
// messages and file questions are answered by the notifier. Answers are queued before the click
// that needs them; afterwards the tests look at widgets, messages and tables.
class ClientImportDialogsTest : public ClientImportDbTest {
protected:
    // The progress windows the imports opened.
    std::function<std::unique_ptr<TKLProgressWindow>(const QString &)> progress()
    {
        // The lambda holds this, so the fixture must outlive every dialog that uses it. That holds
        // because the dialogs are local to the test bodies. Each call counts one window, which
        // lets a test see how many imports showed progress.
        return [this](const QString &caption) {
            ++progressWindows;
            auto window = std::make_unique<TKLHeadlessProgressWindow>();
            window->SetCaption(caption);
            return window;
        };
    }
    // An empty text when nothing was shown lets a comparison fail normally, where last() on an
    // empty list would not be allowed.
    QString lastMessage() const { return notifier->messages.isEmpty() ? QString() : notifier->messages.last().text; }

    // Has to stay declared before registered, which takes its address: members are created in this
    // order and destroyed in reverse.
    TqvMemIniFile store;
    ScopedKLUserParams registered{&store};
    // Lives as long as the fixture object, so a second dialog in the same test finds what the
    // first stored, while the next test starts empty.
    ScopedRegistryStore registry{std::make_shared<MemoryRegistryStore>()};
    int progressWindows = 0;
};

// One dialog imports the same file twice and is closed; a second one must then open with the
// stored file and mapping.
TEST_F(ClientImportDialogsTest, TheTextFileDialogMapsImportsTwiceAndKeepsItsSettings)
{
    // The heading and the blank line between the clients do not count, so four lines give two
    // records.
    const QString path = writeFile(QStringLiteral("kunden.csv"),
                                   QStringLiteral("Name;Ort\r\nNord AG;Kiel\r\n\r\nSüd AG;München\r\n").toUtf8());
    {
        TfrmImportCSV form(nullptr);
        form.ProgressFactory = progress();
        form.show();
        EXPECT_EQ(form.windowTitle(), u"Kundenimport");
        // There is one row per field, and the klcif constants serve directly as row numbers in the
        // calls of topLevelItem below.
        EXPECT_EQ(form.lvFields->topLevelItemCount(), 33);
        QStringList categories;
        for (int i = 0; i < form.lbCategories->count(); ++i)
            categories << form.lbCategories->item(i)->text();
        EXPECT_EQ(categories, (QStringList{QStringLiteral("Messe"), QStringLiteral("Presse")}));
        // Without a file there is nothing to import; the button is freed by SetFileName.
        EXPECT_FALSE(form.btnOk->isEnabled());

        form.SetFileName(path);
        EXPECT_EQ(form.lbRecordcount->text(), u"Datensätze: 2");
        EXPECT_TRUE(form.btnOk->isEnabled());
        EXPECT_EQ(form.cbFields->count(), 3);   // "< Leer >", "Name", "Ort"
        // "Kundenname" gets "Name" through the combo; "Ort" directly.
        QTreeWidgetItem *name = form.lvFields->topLevelItem(klcifClientName);
        // The combo maps the field that is current in the list, so the field is chosen first.
        form.lvFields->setCurrentItem(name);
        // Entry 0 of the combo is "< Leer >", so entry 1 is file column 0. That is why the stored
        // value checked below is 0.
        form.cbFields->setCurrentIndex(1);
        // Setting the index in code does not emit activated, which Qt sends only for a choice by
        // the user; the signal is sent by hand to run the dialog's handler.
        Q_EMIT form.cbFields->activated(1);
        // MapField takes the file column and not the combo entry: 1 is "Ort" here.
        form.MapField(klcifCity, 1);
        EXPECT_EQ(name->text(1), u"Name");
        EXPECT_EQ(name->text(2), u"Nord AG");
        EXPECT_EQ(form.lvFields->topLevelItem(klcifEmail)->text(1), u"< Bitte auswählen >");
        // The mapping is stored at once.
        EXPECT_EQ(ReadAppRegValue(QStringLiteral("ImportClients"), KLClientImportColumnKey(klcifClientName),
                                  TVariant(-1))
                      .toInt(),
                  0);
        form.SetCategoryChecked(kCiMesse, true);

        // The import asks before it starts, so the answer is queued first, and again before the
        // second click.
        notifier->answers = {mrYes};
        form.btnImportClick();
        EXPECT_EQ(lastMessage(), u"Die Datensätze wurden importiert.\r\rNeu: 2\rGeändert: 0");
        EXPECT_EQ(progressWindows, 1);
        EXPECT_TRUE(form.isVisible());   // the dialog stays open for further files
        notifier->answers = {mrYes};
        // Both clients now exist and match by name, hence none new and two changed.
        form.btnImportClick();
        EXPECT_EQ(lastMessage(), u"Die Datensätze wurden importiert.\r\rNeu: 0\rGeändert: 2");
        // The count runs over the dialog's whole life: 2 rows in the first import plus 2 in the
        // second.
        EXPECT_EQ(form.ImportedRows(), 4);
        form.close();
    }
    EXPECT_EQ(clientList(), u"10 Alt GmbH, 11 Nord AG, 12 Süd AG");
    // One live row for each of the two clients. The second import must not assign the category
    // again, which would give 4.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from clientclientcategory where storniert is null and "
                                     "clientcategory_nr = :c"),
                      {{QStringLiteral("c"), kCiMesse}}),
              2);
    // The next dialog opens on the same file and mapping.
    TfrmImportCSV again(nullptr);
    again.show();
    // No SetFileName was called on this dialog; file, columns and record count come from the
    // stored settings and a new read of the file.
    EXPECT_EQ(again.Mapping().fileName, path);
    EXPECT_EQ(again.Mapping().column[klcifCity], 1);
    EXPECT_EQ(again.lbRecordcount->text(), u"Datensätze: 2");
}

// A bad line is reported as soon as the preview needs it, before any import is started.
TEST_F(ClientImportDialogsTest, APreviewLineThatCannotBeCutShowsTheErrorBoxAndAMissingFileKeepsTheLists)
{
    // The quotation mark before Kiel is never closed. Cutting fails in the second of two columns,
    // which gives "2/2" in the message.
    const QString path = writeFile(QStringLiteral("kaputt.csv"), QByteArray("Name;Ort\r\nNord AG;\"Kiel\r\n"));
    TfrmImportCSV form(nullptr);
    form.show();
    // Drops whatever opening the dialog has reported, so the count of 1 below belongs to
    // SetFileName.
    notifier->messages.clear();
    form.SetFileName(path);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, u"Fehler beim Datenimport");
    EXPECT_EQ(notifier->messages[0].text,
              u"Fehler: Das Anführungszeichen wird nicht geschlossen.\r\rIn Spalte 2/2\r\rNord AG;\"Kiel");
    // Counting works on lines and not on cut columns, so the faulty line is still one record.
    EXPECT_EQ(form.lbRecordcount->text(), u"Datensätze: 1");
    // A file that is not there leaves the columns as they were and disables the import.
    form.SetFileName(dir.filePath(QStringLiteral("fehlt.csv")));
    // The three entries are "< Leer >", "Name" and "Ort" from the file before.
    EXPECT_EQ(form.cbFields->count(), 3);
    EXPECT_FALSE(form.btnOk->isEnabled());
}

TEST_F(ClientImportDialogsTest, TheContactDialogListsTicksImportsAndClosesWithOk)
{
    QList<TKLScriptedContact> entries;
    const QStringList companies{QStringLiteral("Alt GmbH"), QStringLiteral("Nord AG"), QStringLiteral("Süd AG")};
    // The entries are created on 1, 2 and 3 March, oldest first. The list has to turn them round,
    // so Meier2 comes out on top.
    for (int n = 0; n < 3; ++n) {
        TKLScriptedContact e;
        e.contact.CompanyName = companies.at(n);
        e.contact.Lastname = QStringLiteral("Meier%1").arg(n);
        e.contact.City = QStringLiteral("Kiel");
        e.contact.created = TDateTime(EncodeDate(2026, 3, 1 + n));
        e.contact.CreationTime = FormatDateTime(QStringLiteral("dd.mm.yyyy"), e.contact.created);
        entries << e;
    }
    auto owned = std::make_unique<TKLScriptedContactSource>(entries, QStringLiteral("Privat » Kontakte"));
    // The dialog takes ownership of the source below. This plain pointer stays usable only while
    // the dialog keeps that source, and it is needed at the end to see the written numbers.
    TKLScriptedContactSource *source = owned.get();
    TfrmClientsImportOutlook form(nullptr);
    form.ProgressFactory = progress();
    form.SetSource(std::move(owned));
    form.show();
    // The limit makes a hanging read fail the test after 30 seconds instead of blocking the run.
    const QDeadlineTimer deadline(30000);
    // Reading starts from a timer after show(), so the dialog can be idle simply because it has
    // not begun. Waiting for the timer as well as for klBusy covers that gap, and the events must
    // be processed here because no event loop is running.
    while ((form.property("klBusy").toBool() || form.TimerShow->isActive()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(form.property("klBusy").toBool()) << "the list was not read";
    EXPECT_EQ(form.cbOutlookFolder->text(), u"Privat » Kontakte");
    // The dialog starts with the current month. All three entries lie in March 2026, the month of
    // the fixed test date, so none is filtered out.
    EXPECT_EQ(form.cbFilterDateRange->FilterDate(), klfdDateThisMonth);
    QStringList rows;
    for (int i = 0; i < form.lvFields->RowCount(); ++i)
        rows << TqvListView::RowText(form.lvFields->Row(i), 0) + u'|' + form.lvFields->Row(i)->text(2);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Meier2|Süd AG"), QStringLiteral("Meier1|Nord AG"),
                                 QStringLiteral("Meier0|Alt GmbH")}));
    EXPECT_EQ(form.gbMain->title(), u"Kontakte (3)");
    EXPECT_FALSE(form.btnOk->isEnabled());
    form.btnSelectAll->click();
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.TickedContacts().size(), 3);

    notifier->answers = {mrYes};
    form.btnOkClick();
    EXPECT_EQ(lastMessage(), u"Die Datensätze wurden importiert.\r\rNeu: 2\rGeändert: 1");
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    // The numbers follow the list and not the order of creation: Süd AG is newer, stands higher
    // and gets 11.
    EXPECT_EQ(clientList(), u"10 Alt GmbH, 11 Süd AG, 12 Nord AG");
    // Alt GmbH already existed and gets no number written, so there are two values for three
    // contacts.
    EXPECT_EQ(source->writtenIds().values(), (QList<QString>{QStringLiteral("11"), QStringLiteral("12")}));
}

// The source can be changed in two ways, a single file through the menu and a folder through the
// button itself. Each choice replaces the source and reads the list again.
TEST_F(ClientImportDialogsTest, TheSourceButtonTakesAVCardFolderOrOneVCardFile)
{
    const QDir fixtures(testsSourcePath("/fixtures/clients/vcards"));
    const QString folder = dir.filePath(QStringLiteral("karten"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &name : fixtures.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(fixtures.filePath(name), folder + u'/' + name)) << name.toStdString();
    TfrmClientsImportOutlook form(nullptr);
    form.SetSource(std::make_unique<TKLScriptedContactSource>(QList<TKLScriptedContact>{}, QStringLiteral("Leer » Leer")));
    form.show();
    // Has to run after each change of source, before the list is looked at; otherwise the rows
    // could still be those of the old source.
    const auto settle = [&form] {
        const QDeadlineTimer deadline(30000);
        while ((form.property("klBusy").toBool() || form.TimerShow->isActive()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    settle();
    const auto listed = [&form] {
        QStringList rows;
        for (int i = 0; i < form.lvFields->RowCount(); ++i)
            rows << TqvListView::RowText(form.lvFields->Row(i), 0);
        return rows;
    };
    // one file through the button's menu: only its card (this month's)
    notifier->fileNames = {folder + QStringLiteral("/mueller.vcf")};
    auto *file = form.findChild<QAction *>(QStringLiteral("miChooseFile"));
    ASSERT_NE(file, nullptr);
    // The action must belong to the menu that the button really shows, not merely exist somewhere
    // in the dialog.
    ASSERT_EQ(form.btnOutlookFolder->menu(), file->parent());
    file->trigger();
    settle();
    ASSERT_EQ(notifier->fileQueries.size(), 1);
    EXPECT_EQ(notifier->fileQueries[0].kind, TFileQueryKind::OpenFile);
    EXPECT_EQ(notifier->fileQueries[0].filter, QStringLiteral("vCard (*.vcf)|*.vcf"));
    EXPECT_EQ(form.cbOutlookFolder->text(), u"karten » mueller.vcf");
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Müller, Hans")});
    // The choice is also stored as the configured source path, not just used by this dialog.
    EXPECT_EQ(KLContactSourcePath(), folder + QStringLiteral("/mueller.vcf"));
    // a click on the button itself asks for a folder: the cards of the month in it
    notifier->fileNames = {folder};
    form.btnOutlookFolder->click();
    settle();
    ASSERT_EQ(notifier->fileQueries.size(), 2);
    EXPECT_EQ(notifier->fileQueries[1].kind, TFileQueryKind::Folder);
    // The label is made of the parent folder and the chosen one. The parent is the temporary
    // folder with a changing name, so the text is built from dir.
    EXPECT_EQ(form.cbOutlookFolder->text(), QDir(dir.path()).dirName() + QStringLiteral(" » karten"));
    // Sorted because only the selection matters here. The month filter still applies, so Berg's
    // older card is missing.
    QStringList rows = listed();
    rows.sort();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Müller, Hans"), QStringLiteral("Schulz, Sabine")}));
    // cancelled: the source stays
    notifier->fileNames.clear();
    // With no file name queued the question counts as cancelled, and the label shows that the
    // folder stays in use.
    file->trigger();
    EXPECT_EQ(form.cbOutlookFolder->text(), QDir(dir.path()).dirName() + QStringLiteral(" » karten"));
}

} // namespace
} // namespace kl::test
