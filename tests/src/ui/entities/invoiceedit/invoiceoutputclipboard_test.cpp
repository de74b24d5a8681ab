// The invoice dialog's clipboard watch on the program's clipboard: while
// registered, copying the same invoice items twice offers them once, a text
// without items and a change while the dialog holds its events offer
// nothing; once unregistered no change is read.

#include "invoiceoutputclipboard.h"

#include "kl_qstringprint.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(InvoiceClipboardWatcher, TheSameItemsCopiedTwiceAreOfferedOnce)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    clipboard->clear();
    const QString items = QStringLiteral("14.03.2024\tMontage\t2\t50\tStd.\r\n15.03.2024\tPrüfung\t1\t80\th");

    TKLInvoiceClipboardWatcher watcher;
    int offered = 0;
    bool noEvents = false;
    watcher.OnItemsOffered = [&] { ++offered; };
    watcher.NoEvents = [&] { return noEvents; };
    watcher.RegisterClipboardViewer();
    watcher.RegisterClipboardViewer();   // once only
    ASSERT_TRUE(watcher.Registered());

    clipboard->setText(items);
    clipboard->setText(items);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(watcher.OldClipboard(), items);

    clipboard->setText(QStringLiteral("nur ein Satz"));
    EXPECT_EQ(offered, 1);

    // held events: not read at all
    noEvents = true;
    clipboard->setText(items);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(watcher.OldClipboard(), QStringLiteral("nur ein Satz"));
    noEvents = false;

    clipboard->setText(items + QStringLiteral("\r\n"));
    EXPECT_EQ(offered, 2);

    watcher.UnregisterClipboardViewer();
    EXPECT_FALSE(watcher.Registered());
    clipboard->setText(items);
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(watcher.OldClipboard(), items + QStringLiteral("\r\n"));
}

} // namespace
} // namespace kl
