// The client-category check list and the vCard import under its progress
// window, on every test server.
#include "kl_clientrecordsdesktop.h"

#include "../../model/klentities_testkit.h"
#include "clientrecords.h"
#include "kl_testsupport.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace kl;
using namespace kl::test;

namespace {

const QString kClient = testKey(1);

class ClientRecordsDesktopDbTest : public EntityDbTest {
protected:
    // The tables are named in the constructor because it runs before SetUp, where the base class
    // does its preparation.
    ClientRecordsDesktopDbTest()
    {
        needLevelTables({QStringLiteral("clients"), QStringLiteral("contacts"), QStringLiteral("clientcategory"),
                         QStringLiteral("clientclientcategory")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
    }
};

TEST_F(ClientRecordsDesktopDbTest, TheCheckListShowsAndStoresTheClientsCategories)
{
    // Zulieferer goes in first and with the lower key, so A-Kunde at the top of the list can only
    // come from sorting by name.
    exec(QStringLiteral("insert into clientcategory (clientcategory_nr, categoryname) values (?, 'Zulieferer')"),
         {testKey(20)});
    exec(QStringLiteral("insert into clientcategory (clientcategory_nr, categoryname) values (?, 'A-Kunde')"),
         {testKey(21)});
    // The cancelled category has to stay out of the list: three rows are stored, two are shown.
    exec(QStringLiteral("insert into clientcategory (clientcategory_nr, categoryname, storniert) values (?, 'Alt', :now)"),
         {testKey(22)});
    QListWidget list;
    // With false the list offers every category that is not cancelled; with true, as further down,
    // only those assigned to the client.
    KLFillClientCategoryList(&list, kClient, false);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("A-Kunde"));
    // Each item carries its category key in upper case under UserRole, so the key is compared in
    // that form.
    EXPECT_EQ(list.item(1)->data(Qt::UserRole).toString(), testKey(20).toUpper());
    EXPECT_EQ(list.item(1)->checkState(), Qt::Unchecked);

    list.item(1)->setCheckState(Qt::Checked);
    ASSERT_TRUE(KLSaveClientCategories(&list, kClient));
    KLFillClientCategoryList(&list, kClient, true);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Zulieferer"));
    EXPECT_EQ(list.item(0)->checkState(), Qt::Checked);
    // An empty client key stores nothing.
    EXPECT_FALSE(KLSaveClientCategories(&list, QString()));
    // Still the one row from the first save; the refused call added none and removed none.
    EXPECT_EQ(count(QStringLiteral("select count(*) from clientclientcategory")), 1);
}

TEST_F(ClientRecordsDesktopDbTest, TheImportRunsUnderItsProgressWindow)
{
    TqvMemIniFile store;
    ScopedKLUserParams params(&store);
    QTemporaryDir dir;
    QStringList files;
    for (const char *org : {"Alpha", "Beta"}) {
        files << dir.filePath(QLatin1String(org) + QStringLiteral(".vcf"));
        QFile file(files.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A card with nothing but an organisation is enough to create a client.
        file.write(QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nORG:") + org + "\r\nEND:VCARD\r\n");
    }
    QString caption;
    // The import blocks this thread until it is done, so the caption is read by a timer that fires
    // while the import handles events.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                caption = w->windowTitle();
    });
    EXPECT_EQ(KLImportVCardFilesWithProgress(nullptr, files), 2);
    EXPECT_EQ(caption, QStringLiteral("Kundenimport aus vCard"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from clients")), 2);
    // The folder of the imported files becomes the start folder for the next import.
    EXPECT_EQ(KLVCardStartFolder(), dir.path());
}

} // namespace
