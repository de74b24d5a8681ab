// The import dialogs' shared parts: the source row and the ticked list with
// its buttons and context menu.
#include "kl_importframe.h"

#include "kl_datalistview.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

using namespace kl;

TEST(ImportFrame, TheSourceRowIsReadOnlyAndItsButtonChooses)
{
    QWidget dialog;
    int chosen = 0;
    const TKLImportSourceRow row = KLAddImportSourceRow(&dialog, &dialog, QStringLiteral("Lesen aus Mail-Ordner"),
                                                        QStringLiteral("Ordner wählen"), [&chosen] { ++chosen; });
    // The caller chooses the title, the placeholder and the action, but not the object names.
    // These are fixed, whatever the source is.
    EXPECT_EQ(row.box->objectName(), QStringLiteral("gbOutlookFolder"));
    EXPECT_EQ(row.box->title(), QStringLiteral("Lesen aus Mail-Ordner"));
    EXPECT_EQ(row.edit->objectName(), QStringLiteral("cbOutlookFolder"));
    EXPECT_TRUE(row.edit->isReadOnly());
    EXPECT_EQ(row.edit->placeholderText(), QStringLiteral("Ordner wählen"));
    EXPECT_EQ(row.button->objectName(), QStringLiteral("btnOutlookFolder"));
    EXPECT_EQ(row.button->text(), QStringLiteral("..."));
    // click() calls the connected function before it returns, so the counter can be checked
    // without an event loop.
    row.button->click();
    EXPECT_EQ(chosen, 1);
}

TEST(ImportFrame, TheButtonsAndTheMenuTickAndAChangedRowIsReported)
{
    QWidget dialog;
    QList<bool> ticks;
    int changes = 0;
    const TKLImportTickList t = KLAddImportTickList(
        &dialog, &dialog, QStringLiteral("Kontakte"), "gbMain", "lvFields", [&ticks](bool on) { ticks << on; },
        [&changes] { ++changes; });
    EXPECT_EQ(t.box->objectName(), QStringLiteral("gbMain"));
    EXPECT_EQ(t.box->title(), QStringLiteral("Kontakte"));
    EXPECT_EQ(t.list->objectName(), QStringLiteral("lvFields"));
    // The ampersands mark the shortcut letters, A and B, which must differ within the dialog. The
    // menu's texts have none and say "Alle" instead of "Alles".
    EXPECT_EQ(t.selectAll->text(), QStringLiteral("Alles &auswählen"));
    EXPECT_EQ(t.selectNone->text(), QStringLiteral("Alles a&bwählen"));
    EXPECT_EQ(t.menuAll->text(), QStringLiteral("Alle auswählen"));
    EXPECT_EQ(t.menuNone->text(), QStringLiteral("Alle abwählen"));
    EXPECT_EQ(t.menu->parent(), &dialog);
    // With this policy Qt shows no menu by itself but sends a signal with the position. The test
    // triggers the actions directly and never opens the menu.
    EXPECT_EQ(t.list->contextMenuPolicy(), Qt::CustomContextMenu);

    t.selectAll->click();
    t.selectNone->click();
    t.menuAll->trigger();
    t.menuNone->trigger();
    // Button and menu action share one callback, and each use calls it exactly once.
    EXPECT_EQ(ticks, (QList<bool>{true, false, true, false}));

    t.list->setColumnCount(1);
    // The list given as parent takes the item in and owns it, so nothing is deleted here.
    auto *item = new QTreeWidgetItem(t.list, {QStringLiteral("Eintrag")});
    // Counted only after the item was added, since adding may already report changes. More than
    // one report for the new text is allowed.
    const int before = changes;
    item->setText(0, QStringLiteral("Geändert"));
    EXPECT_GT(changes, before);
}
