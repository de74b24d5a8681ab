/*
 * Checks desktop alerts in two steps: first the rules that break the message into lines, place the
 * window, choose its buttons and compute its colours, then the windows built with them. The window
 * tests take much of what they expect from the same rule functions, so the exact numbers are
 * pinned in the rule tests. Hooks and configuration are shared by the whole process and are reset
 * as soon as the window is built. Each window test ends by deleting its alerts, because a later
 * one may search all top-level windows for its own.
 */
#include "kl_desktopalert.h"

#include "configuration.h"
#include "kl_colors.h"
#include "kl_dialogicons.h"
#include "kl_widgettest.h"

#include <QApplication>
#include <QPainter>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// 150 characters of words, no line break.
QString longMessage()
{
    // The word and its blank make 14 characters, so the loop stops at 154 after eleven rounds; the
    // cut to 150 leaves ten whole words and the start of another.
    QString text;
    while (text.size() < 150)
        text += QStringLiteral("Zeiterfassung ");
    return text.left(150);
}

// Closes the alert windows a test left open.
void closeAlerts()
{
    // Deletes directly instead of closing: a window that is deleted on close goes only once the
    // event loop runs, and would still be found by the next test.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (dynamic_cast<TqvKLDesktopalert *>(w))
            delete w;
}

} // namespace

TEST(DesktopAlertRules, TextLinesAndGeometry)
{
    const QString text = KLDesktopAlertText(longMessage());
    // Four words take 55 characters and a fifth would need 69, more than the 67 allowed, so the
    // lines hold four, four and three words. Every line ends with a carriage return, the last one
    // too.
    EXPECT_EQ(text.count(u'\r'), 3);
    EXPECT_FALSE(text.contains(u'\n'));
    EXPECT_TRUE(text.endsWith(u'\r'));
    // The count is one more than the number of breaks, so the closing break adds a line: three
    // breaks give 4.
    EXPECT_EQ(KLDesktopAlertLineCount(text), 4);
    for (const QString &line : text.split(u'\r', Qt::SkipEmptyParts))
        EXPECT_LE(line.size(), 67);
    // no blanks: hard cuts
    EXPECT_EQ(KLDesktopAlertText(QString(150, u'x')).count(u'\r'), 3);
    EXPECT_EQ(KLDesktopAlertText(QStringLiteral("Kurz")), QStringLiteral("Kurz\r"));
    // A Windows line end becomes one break, not two.
    EXPECT_EQ(KLDesktopAlertText(QStringLiteral("Eins\r\nZwei")), QStringLiteral("Eins\rZwei\r"));
    EXPECT_EQ(KLDesktopAlertLineCount(QString()), 1);
    // The null character counts like a line break: with the newline that makes two breaks and 3
    // lines.
    EXPECT_EQ(KLDesktopAlertLineCount(QStringLiteral("a\nb") + QChar(0)), 3);

    // The window sits in the bottom right corner of the work area: 1200 wide gives x = 1200 - 400
    // = 800, and 900 wide gives a narrower window at 900 - 300 = 600. The row of buttons adds 20
    // to the height. A negative font height gives the same result as the positive one. In the last
    // case the area starts at -1920, so its right edge is 0 and x is -400.
    const struct {
        int fontHeight;
        bool buttons;
        QRect workArea;
        QRect expected;
    } cases[] = {
        {15, true, QRect(0, 0, 1200, 800), QRect(800, 800 - 134, 400, 134)},
        {15, false, QRect(0, 0, 1200, 800), QRect(800, 800 - 114, 400, 114)},
        {-15, true, QRect(0, 0, 900, 700), QRect(600, 700 - 134, 300, 134)},
        {15, false, QRect(-1920, 40, 1920, 1000), QRect(-400, 1040 - 114, 400, 114)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLDesktopAlertGeometry(text, c.fontHeight, c.buttons, c.workArea), c.expected)
            << c.fontHeight << " " << c.buttons;
}

TEST(DesktopAlertRules, ButtonsByObjectType)
{
    const auto none = [](const QString &) { return false; };
    // Each button is an image index, the tag passed to the click handler and a caption. The update
    // buttons have no caption and need no right.
    EXPECT_EQ(KLDesktopAlertButtons(QStringLiteral("update"), {}, none),
              (std::vector<TKLDesktopAlertButton>{{241, 1, {}}, {286, 2, {}}}));
    EXPECT_EQ(KLDesktopAlertButtons(QStringLiteral("client"), QStringLiteral("{K}"), none),
              (std::vector<TKLDesktopAlertButton>{{215, 1, QStringLiteral("Öffnen")}, {29, 2, QStringLiteral("Finden")}}));
    // Without a key there is no client to open or find, so only the button for a new one remains.
    EXPECT_EQ(KLDesktopAlertButtons(QStringLiteral("client"), {}, none),
              (std::vector<TKLDesktopAlertButton>{{114, 5, QStringLiteral("Neu")}}));
    EXPECT_TRUE(KLDesktopAlertButtons(QStringLiteral("todo"), {}, none).empty());
    // The object type is compared with case, so "Update" is unknown and gets no buttons.
    EXPECT_TRUE(KLDesktopAlertButtons(QStringLiteral("Update"), {}, none).empty());
    // tasks: only the rights held (view and done here)
    const auto someRights = [](const QString &right) {
        return right == QLatin1String("{E5573A42-083E-4E4E-9ACA-2C1F97982384}") ||
               right == QLatin1String("{A4567FFD-A97F-45D0-BECC-D43F41DA884F}");
    };
    // The second button has tag 4, not 2: tags name the command and do not depend on the place in
    // the list, so a missing right does not shift them.
    EXPECT_EQ(KLDesktopAlertButtons(QStringLiteral("todo"), {}, someRights),
              (std::vector<TKLDesktopAlertButton>{{2, 1, QStringLiteral("Öffnen")}, {4, 4, QStringLiteral("Erledigt")}}));
    EXPECT_EQ(KLDesktopAlertButtons(QStringLiteral("todo"), {}, [](const QString &) { return true; }).size(), 4u);
}

TEST(DesktopAlertRules, Colours)
{
    EXPECT_EQ(KLLightenColor(QColor(0, 0, 0), 50), QColor(53, 53, 53));
    EXPECT_EQ(KLLightenColor(QColor(255, 255, 255), 50), QColor(255, 255, 255));
    // Stored colours have red in the low byte, so this is red 111, green 202, blue 240. Lightening
    // may change only the lightness; the hue must stay.
    const QColor lighter = KLLightenColor(KLColorFromStored(0xF0CA6F), 50);
    EXPECT_GT(lighter.lightness(), KLColorFromStored(0xF0CA6F).lightness());
    EXPECT_EQ(lighter.hslHue(), KLColorFromStored(0xF0CA6F).hslHue());

    // True selects the classic looks, with fixed colours that are lightened; the flat looks use
    // the system's window colour and so follow the palette.
    const TKLDesktopAlertColors classic = KLDesktopAlertColors(true);
    EXPECT_EQ(classic.captionFrom, lighter);
    EXPECT_EQ(classic.frame, lighter);
    EXPECT_EQ(classic.windowTo, lighter);
    EXPECT_EQ(classic.windowFrom, KLLightenColor(KLColorFromStored(0xF6DBA9), 50));
    const TKLDesktopAlertColors flat = KLDesktopAlertColors(false);
    EXPECT_EQ(flat.captionFrom, KLColorFromStored(clWindow));
    EXPECT_EQ(flat.windowTo, KLColorFromStored(clWindow));
}

// The window: bottom right of the work area, buttons calling the handler with their tags.
TEST(DesktopAlertWindow, UpdateAlertWithButtons)
{
    // Below the kit there are no icon lists: named pictures stand in for their rows.
    KLGuiIconImageHook().set([](int index) {
        // 12 is the alert's own picture, 241 and 286 are the images of the two update buttons. Any
        // other index gets a null pixmap.
        const char *name = index == 12 ? "PNGWARNING_S" : index == 241 ? "PNGINFO_S" : index == 286 ? "CSBTNDOWN" : "";
        return *name ? LoadDialogBitmap(QString::fromLatin1(name)) : QPixmap();
    });
    // The alert has no title of its own; its header shows this name.
    QApplication::setApplicationDisplayName(QStringLiteral("Vantrel Zeiterfassung"));
    std::vector<int> clicks;
    TKLDesktopAlert alert;
    alert.message = QStringLiteral("Eine neue Version 4.2 ist verfügbar. Jetzt herunterladen & installieren? ") +
                    longMessage().left(60);
    alert.hideAfterMs = 8000;
    alert.imageIndex = 12;
    alert.withButtons = true;
    alert.objectType = QStringLiteral("update");
    alert.key = QStringLiteral("{A}");
    alert.data = QStringLiteral("4.2");
    alert.onClick = [&](int tag) { clicks.push_back(tag); };
    // A fixed work area is passed in, so the expected position does not depend on the screen the
    // test runs on.
    TqvKLDesktopalert *window = KLShowDesktopAlertWindow(alert, QRect(0, 0, 1200, 800));
    KLGuiIconImageHook().set({});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->headerText(), QStringLiteral("Vantrel Zeiterfassung"));
    EXPECT_EQ(window->messageText(), KLDesktopAlertText(alert.message));
    EXPECT_EQ(window->guid_nr, QStringLiteral("{A}"));
    EXPECT_EQ(window->objecttype, QStringLiteral("update"));
    EXPECT_EQ(window->data, QStringLiteral("4.2"));
    EXPECT_EQ(window->displayTime(), 8000);
    EXPECT_TRUE(window->hasPicture());
    ASSERT_EQ(window->buttons().size(), 2u);
    EXPECT_EQ(window->buttons()[0].tag, 1);
    EXPECT_EQ(window->buttons()[1].tag, 2);
    // The expected height is computed from the window's own font, so the comparison holds whatever
    // height that font has here.
    const QFontMetrics metrics(window->font());
    EXPECT_EQ(window->geometry(), KLDesktopAlertGeometry(window->messageText(), metrics.height(), true,
                                                         QRect(0, 0, 1200, 800)));
    // QRect::right() is the last column inside: 800 + 400 - 1 = 1199.
    EXPECT_EQ(window->geometry().right(), 1199);
    EXPECT_EQ(window->geometry().bottom(), 799);
    EXPECT_EQ(window->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(window->font().pointSize(), 9);   // the flat looks without settings
    const QList<QToolButton *> buttons = window->findChildren<QToolButton *>();
    // Goes through the real tool button, found by its Tag property, to prove that it is connected
    // to the handler. The window is used again afterwards, so a click must not delete it at once.
    for (QToolButton *button : buttons)
        if (button->property("Tag").toInt() == 2)
            button->click();
    // Tag 0 belongs to no button, yet the handler receives it as well.
    window->click(0);
    EXPECT_EQ(clicks, (std::vector<int>{2, 0}));
    test::saveScreenshot(*window, QStringLiteral("desktop_alert_update"));
    closeAlerts();
}

// Installed as the desktop's alert: a simple alert has no picture, no buttons
// and no handler, and clicking it does nothing.
TEST(DesktopAlertWindow, InstalledAsTheDesktopAlert)
{
    const TKLShowDesktopAlertHook saved = KLShowDesktopAlertHook().get();
    KLInstallDesktopAlertWindow();
    KLConfigurationCreate();
    KLConfiguration()->GUIMode = gmClassic;
    ShowDesktopAlertSimple(QStringLiteral("Erinnerung: Projekt läuft seit 2 Stunden"), 5000, -1);
    KLConfigurationFree();
    KLShowDesktopAlertHook().set(saved);
    // The simple call hands back no window, so it is searched for among the top-level widgets; an
    // alert left by an earlier test could be taken for it.
    TqvKLDesktopalert *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *alert = dynamic_cast<TqvKLDesktopalert *>(w))
            window = alert;
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->hasPicture());
    EXPECT_TRUE(window->buttons().empty());
    EXPECT_EQ(window->displayTime(), 5000);
    // Classic mode gives 8 points, where the alert without settings above has 9.
    EXPECT_EQ(window->font().pointSize(), 8);
    EXPECT_EQ(window->colors().captionFrom, KLDesktopAlertColors(true).captionFrom);
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    window->click(0);   // no handler: nothing
    test::saveScreenshot(*window, QStringLiteral("desktop_alert_simple"));
    closeAlerts();
}

// Every value named: without auto-close the alert stays; a handler without an
// object type makes no clickable alert and no buttons.
TEST(DesktopAlertWindow, ValuesNamedByTheCaller)
{
    int clicks = 0;
    TqvKLDesktopalert *staying = ShowDesktopAlert(QStringLiteral("Anruf von 0301234567"), false, -1,
                                                  QStringLiteral("{C}"), QStringLiteral("client"),
                                                  [&](int) { ++clicks; }, true, 4000, QStringLiteral("0301234567"));
    ASSERT_NE(staying, nullptr);
    // With auto-close off the 4000 passed in is ignored and the display time is 0.
    EXPECT_EQ(staying->displayTime(), 0);
    // The client type with a key yields the two buttons for opening and finding.
    EXPECT_EQ(staying->buttons().size(), 2u);
    EXPECT_EQ(staying->data, QStringLiteral("0301234567"));
    staying->click(1);
    EXPECT_EQ(clicks, 1);

    TqvKLDesktopalert *plain = ShowDesktopAlert(QStringLiteral("Hinweis"), true, -1, QStringLiteral("{C}"), QString(),
                                                [&](int) { ++clicks; }, true, 4000, QString());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->displayTime(), 4000);
    // The empty object type switches off the whole clickable part: no buttons, the key is dropped,
    // and the handler is not called, so the count stays at 1 after the click.
    EXPECT_TRUE(plain->buttons().empty());
    EXPECT_TRUE(plain->guid_nr.isEmpty());
    plain->click(0);
    EXPECT_EQ(clicks, 1);
    closeAlerts();
}
