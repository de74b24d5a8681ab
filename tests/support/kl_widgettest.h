#pragma once
// Helpers of desktop tests: pictures of widgets saved for a person to look at,
// whether a window fits a small screen, and a list's tool-button menus opened
// as a person opens them.

#include "kl_inputevents.h"
#include "kl_testlocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QSize>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace kl::test {

// The folder of the saved pictures: KL_SCREENSHOT_DIR, else "screenshots" in
// the build's tests folder, wherever the test program is started from.
inline QString screenshotDir()
{
    const QString dir = qEnvironmentVariableIsSet("KL_SCREENSHOT_DIR") ? qEnvironmentVariable("KL_SCREENSHOT_DIR")
                                                                       : QDir(::kl::test::testsBinaryPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    return dir;
}

// Saves the widget as <name>.png in the screenshot folder; a failure fails the test.
inline void saveScreenshot(QWidget &widget, const QString &name)
{
    const QString file = QDir(screenshotDir()).filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(file))
        ADD_FAILURE() << "cannot save " << file.toStdString();
}

// The room a window has on a screen of 1024 x 768, less its frame and a task bar.
inline constexpr QSize kSmallScreenRoom(1000, 700);

// The shown window needs no more than that room, and sized to it it takes it.
inline void expectFitsASmallScreen(QWidget &window)
{
    const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize());
    EXPECT_LE(smallest.width(), kSmallScreenRoom.width()) << smallest.width();
    EXPECT_LE(smallest.height(), kSmallScreenRoom.height()) << smallest.height();
    window.resize(kSmallScreenRoom);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), kSmallScreenRoom);
}

// Puts the widgets one below the other on the form and shows it at the size,
// as a view places its toolbars above its list.
inline void showStacked(QWidget *form, const QList<QWidget *> &rows, QSize size)
{
    auto *layout = new QVBoxLayout(form);
    for (QWidget *row : rows)
        layout->addWidget(row);
    form->resize(size);
    form->show();
    QCoreApplication::processEvents();
}

// The views button ("Ansicht") opens its menu by a click on the button, on its
// arrow and by the space key, with its entries once each time.
inline void expectViewsMenuOpensEveryWay(QToolButton *views, const char *list)
{
    ASSERT_TRUE(views && views->menu() && views->isVisible()) << list;
    for (const DropDownInput input : {DropDownInput::Click, DropDownInput::ArrowClick, DropDownInput::SpaceKey}) {
        QStringList texts;
        EXPECT_TRUE(withOpenedMenu([&] { openDropDown(views, input); }, [&](QMenu *m) { texts = menuEntryTexts(m); }))
            << list << ": " << dropDownInputName(input);
        for (const QString &entry : {QStringLiteral("Speichern unter ..."), QStringLiteral("Rücksetzen")})
            EXPECT_EQ(texts.count(entry), 1) << list << ": " << dropDownInputName(input) << ": "
                                             << texts.join(u'|').toStdString();
    }
}

// Every drop-down of the bars opens by a click on its arrow and shows entries;
// at least `minimum` of them are there.
inline void expectEveryDropDownOpens(const QList<QWidget *> &bars, const char *list, int minimum)
{
    const std::vector<OpenedDropDown> dropDowns = openEveryDropDown(bars);
    for (const OpenedDropDown &d : dropDowns) {
        EXPECT_TRUE(d.opened) << list << ": " << d.caption.toStdString();
        EXPECT_FALSE(d.entries.isEmpty()) << list << ": " << d.caption.toStdString();
    }
    EXPECT_GE(int(dropDowns.size()), minimum) << list;
}

} // namespace kl::test
