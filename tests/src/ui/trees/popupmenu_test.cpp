/*
 * Pops a TqvKLPopupMenu up in a real event loop and checks which captions have been translated
 * once it has closed. popUpOnce blocks until the menu is gone, so the tests compare the action
 * texts straight after it.
 */
#include "kl_popupmenu.h"

#include "kl_businesstermstest.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace {

// System settings with the client term translated ("Kunde" -> "Mandant").
class PopupMenuTest : public test::ClientTermTest {};

// Pops the menu up and closes it again once it shows.
void popUpOnce(QMenu &menu)
{
    // Queued before exec because exec blocks until the menu closes; queued after it, the close
    // would come too late to end the popup.
    QTimer::singleShot(0, &menu, [&menu] { menu.close(); });
    menu.exec(QPoint(10, 10));
}

} // namespace

TEST_F(PopupMenuTest, TranslatesTopLevelCaptionsEachTimeItPopsUp)
{
    TqvKLPopupMenu menu;
    QAction *top = menu.addAction(QStringLiteral("Kunde öffnen"));
    QMenu *sub = menu.addMenu(QStringLiteral("Kunden"));
    QAction *inner = sub->addAction(QStringLiteral("Kunde löschen"));
    QList<QObject *> after;
    menu.OnAfterPopup = [&](QObject *sender) {
        // Before the translation.
        EXPECT_EQ(top->text(), after.isEmpty() ? QStringLiteral("Kunde öffnen") : QStringLiteral("Kunde drucken"));
        after.append(sender);
    };

    popUpOnce(menu);
    EXPECT_EQ(top->text(), QStringLiteral("Mandant öffnen"));
    EXPECT_EQ(sub->menuAction()->text(), QStringLiteral("Mandanten"));
    // The submenu's entry in the menu is translated, but the action inside it stays as it was,
    // since the submenu itself hasn't popped up.
    EXPECT_EQ(inner->text(), QStringLiteral("Kunde löschen"));
    EXPECT_EQ(after.count(), 1);

    // A caption set between two popups must be translated too, so a single pass at the first popup
    // wouldn't do.
    top->setText(QStringLiteral("Kunde drucken"));
    popUpOnce(menu);
    EXPECT_EQ(top->text(), QStringLiteral("Mandant drucken"));
    EXPECT_EQ(after.count(), 2);
    EXPECT_EQ(after.at(1), &menu);
}

TEST_F(PopupMenuTest, InactiveTranslationKeepsCaptions)
{
    KLSetBusinessTranslationsEnabled(false);
    TqvKLPopupMenu menu;
    QAction *top = menu.addAction(QStringLiteral("&Kunde öffnen"));
    popUpOnce(menu);
    EXPECT_EQ(top->text(), QStringLiteral("&Kunde öffnen"));
}
