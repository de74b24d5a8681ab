// Every dialog that remembers the page the user left it on opens on each of
// its pages: the page is stored in the user's settings as the dialog stores
// it, the dialog is opened over its sample data as the view host opens it,
// and once it has shown (and read the list of that page) it is closed, as
// the host closes it after its picture, with the window freeing itself.
// It must show the stored page (for a hidden or disabled one the first page
// shown) and neither crash nor leave the page on the way.
#include "viewhost_inprocess.h"

#include "kl_qstringprint.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::viewhost;

namespace {

struct TStoredPagesDialog {
    const char *dialog;
    QStringList fixtures;   // below tests/, in the order applied
    const char *key;        // empty: none
    const char *section;    // where the dialog keeps its page
    const char *pageKey;
    const char *pages;      // the object name of the page control
    const char *now = "2026-03-17T12:00";
};

void PrintTo(const TStoredPagesDialog &d, std::ostream *os)
{
    *os << d.dialog;
}

// What the dialog showed once it was up.
struct TShown {
    bool shown = false;
    int current = -1;
    int count = 0;
    QList<bool> usable;   // shown and enabled, per page
};

class ViewhostDialogPages : public test::ViewhostInProcessTest<::testing::TestWithParam<TStoredPagesDialog>> {
protected:
    void SetUp() override
    {
        test::ViewhostInProcessTest<::testing::TestWithParam<TStoredPagesDialog>>::SetUp();
        // a user's store is never empty: the forms read and write only a filled one
        store.WriteString(QStringLiteral("Config"), QStringLiteral("TreeFontScale"), QStringLiteral("1"));
    }

    // Opens the dialog on the stored page and closes it once it is up and
    // done reading; what it showed then.
    TShown openOnStoredPage(const TStoredPagesDialog &d, int page)
    {
        KLWriteUserParam(QString::fromLatin1(d.section), QString::fromLatin1(d.pageKey), TVariant(page));
        const TViewhostRegistry::Dialog *entry = registry.dialog(QString::fromLatin1(d.dialog));
        if (!entry) {
            ADD_FAILURE() << "no dialog " << d.dialog;
            return {};
        }
        QWidget owner;
        owner.resize(640, 480);
        QSet<QWidget *> before;
        for (QWidget *w : QApplication::topLevelWidgets())
            before.insert(w);
        TShown shown;
        QTimer watcher;
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (shown.shown || before.contains(w) || !w->isVisible() || w->property("klBusy").toBool())
                    continue;
                auto *tabs = w->findChild<QTabWidget *>(QString::fromLatin1(d.pages));
                if (!tabs)
                    continue;
                shown.shown = true;
                watcher.stop();
                shown.current = tabs->currentIndex();
                shown.count = tabs->count();
                for (int i = 0; i < tabs->count(); ++i)
                    shown.usable << (tabs->isTabVisible(i) && tabs->isTabEnabled(i));
                // closed as the view host closes it after its picture
                if (auto *dialog = qobject_cast<QDialog *>(w))
                    dialog->reject();
                else
                    w->close();
                return;
            }
        });
        watcher.start();
        TViewhostContext context{QString::fromLatin1(d.key), QSize(), options.year, options.month};
        QPointer<QWidget> open = entry->open(context, &owner);
        QElapsedTimer waited;
        waited.start();
        while (!shown.shown && waited.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        watcher.stop();
        if (open && open->isVisible())
            open->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shown;
    }

    TqvMemIniFile store;
    ScopedKLUserParams scopedStore{&store};
};

TEST_P(ViewhostDialogPages, EachStoredPageIsTheFirstOneShown)
{
    const TStoredPagesDialog &d = GetParam();
    if (!signInOver(d.fixtures, d.now))
        return;
    const TShown first = openOnStoredPage(d, 0);
    ASSERT_TRUE(first.shown) << "the dialog did not show";
    ASSERT_GT(first.count, 1);
    for (int page = 0; page < first.count; ++page) {
        SCOPED_TRACE(page);
        const TShown shown = openOnStoredPage(d, page);
        ASSERT_TRUE(shown.shown) << "the dialog did not show";
        ASSERT_GE(shown.current, 0);
        ASSERT_EQ(shown.usable.size(), shown.count);
        // the stored page, or where it is not shown the first page that is
        const int expected = shown.usable.value(page) ? page : int(shown.usable.indexOf(true));
        EXPECT_EQ(shown.current, expected);
    }
    EXPECT_TRUE(notifier->texts().filter(QStringLiteral("Fehler")).isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

const QString kTimes = QStringLiteral("/fixtures/times/times_demo.sql");
const QString kProjects = QStringLiteral("/fixtures/times/projects_demo.sql");
const QString kProjectItems = QStringLiteral("/fixtures/times/projectitems_demo.sql");

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ViewhostDialogPages,
    ::testing::Values(
        TStoredPagesDialog{"task-edit", {kTimes, kProjects, QStringLiteral("/fixtures/tasks/tasks_demo.sql")},
                           "{07720000-0000-4000-8000-000000000005}", "FrmTodoEdit", "pc.ActivePageIndex", "pc"},
        TStoredPagesDialog{"project-edit", {kTimes, kProjects, kProjectItems}, "{0D720000-0000-4000-8000-000000000001}",
                           "TfrmProjectEdit", "pc", "pc"},
        TStoredPagesDialog{"project-item", {kTimes, kProjects, kProjectItems}, "{1A720000-0000-4000-8000-000000000010}",
                           "TFrmProjectItemEdit", "pc", "pc"},
        TStoredPagesDialog{"client", {QStringLiteral("/fixtures/clientedit/clientdialog_demo.sql")},
                           "{C8000000-0000-4000-8000-000000000001}", "frmClientEdit", "ActivePageIndex", "pc"},
        TStoredPagesDialog{"user-edit",
                           {QStringLiteral("/fixtures/worktime/worktimetotals_demo.sql"),
                            QStringLiteral("/fixtures/users/workgroups_demo.sql"),
                            QStringLiteral("/fixtures/users/usergroups_demo.sql"),
                            QStringLiteral("/fixtures/users/useredit_pages_demo.sql")},
                           "{D1000000-0000-4000-8000-000000000002}", "FrmUserEdit", "pcUserActivePage", "pc",
                           "2026-02-27T12:00"},
        TStoredPagesDialog{"workgroup-edit", {kTimes, QStringLiteral("/fixtures/users/workgroupedit_demo.sql")},
                           "{6854596C-2562-4AA2-8963-009806F8CA5E}", "TFrmWorkgroupEdit", "pcMainActivePage", "pcMain"},
        TStoredPagesDialog{"invoice-edit", {QStringLiteral("/fixtures/invoices/invoiceitems_demo.sql")},
                           "{0A950000-0000-4000-8000-000000000001}", "TfrmInvoiceEdit", "pcItems.ActivePageIndex",
                           "pcItems", "2024-03-14T12:00"},
        TStoredPagesDialog{"quote", {QStringLiteral("/fixtures/quotes/quotedialog_demo.sql")},
                           "{9A000000-0000-4000-8000-000000000010}", "TfrmQuoteEdit", "pcItems.ActivePageIndex",
                           "pcItems", "2026-06-10T12:00"},
        TStoredPagesDialog{"wtconfig", {}, "", "frmWTConfig", "pcActivePageIndexpcSystem", "pcSystem"}),
    [](const ::testing::TestParamInfo<TStoredPagesDialog> &info) {
        QString name = QString::fromLatin1(info.param.dialog);
        name.replace(u'-', u'_');
        return name.toStdString();
    });

} // namespace
