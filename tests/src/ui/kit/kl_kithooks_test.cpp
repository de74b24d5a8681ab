// The kit's hooks into the styling below it: forms take the application icon
// and the overview toolbar the pictures of the GUI icon list once the icon
// modules exist.
#include "kl_buttonedits.h"
#include "kl_desktopalert.h"
#include "kl_formstyle.h"
#include "kl_iconlists.h"
#include "kl_kithooks.h"
#include "kl_panels.h"
#include "kl_qvmenu.h"
#include "kl_wizardheader.h"
#include "kl_toolbuttons.h"

#include "kl_widgettest.h"

#include <QApplication>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// A null pixmap gives an empty array, so two missing pictures would compare equal. Tests that must
// see a picture therefore check for null as well. The width and height are not part of the result,
// only the pixels row after row.
QByteArray bytesOf(const QPixmap &pixmap)
{
    // One fixed format makes the bytes comparable whatever format each pixmap uses inside. At four
    // bytes a pixel the rows have no padding, so a 16 by 16 picture gives exactly 1024 bytes.
    const QImage argb = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // The array copies the pixels, so it outlives the local image.
    return QByteArray(reinterpret_cast<const char *>(argb.constBits()), argb.sizeInBytes());
}

// Each test starts with a configuration but without icon modules and with empty icon hooks. A test
// that needs the pictures calls CreateIconModules itself.
class KitHooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KLConfigurationCreate();
        FreeIconModules();
        // The hooks are global and could still hold what an earlier test left. Emptied here,
        // whatever a test finds in them later was set during that test.
        KLGuiIconImageHook().set({});
        KLFormIconHook().set({});
        // ApplyFormStyle must not place the test forms, so the placement hook does nothing here.
        // The call to set returns the former hook, which TearDown puts back.
        m_savedPlacement = KLFormStylePlacementHook().set([](QWidget *) {});
    }
    // Runs after a failed ASSERT too, so a test that stops early still leaves no modules or
    // replaced placement hook behind.
    void TearDown() override
    {
        KLFormStylePlacementHook().set(m_savedPlacement);
        FreeIconModules();
        KLConfigurationFree();
    }

    // A form with a toolbar of the given name holding one button showing picture 16.
    struct Form {
        // Owns the toolbar and, through it, the button. The two raw pointers are valid as long as
        // this widget lives.
        QWidget form;
        QToolBar *toolbar;
        TToolbuttonExtended *button;
        explicit Form(const QString &toolbarName)
        {
            toolbar = new QToolBar(&form);
            toolbar->setObjectName(toolbarName);
            button = new TToolbuttonExtended(toolbar);
            // Only the index is given. The tests expect an icon on the button after
            // ApplyFormStyle, and only if the toolbar's name is tbOverview.
            button->ImageIndex = kbiCalendar - 1;
            toolbar->addWidget(button);
        }
    };

private:
    TKLFormStylePlacementHook m_savedPlacement;
};

TEST_F(KitHooksTest, WithoutTheIconModulesFormsAndToolbarsKeepTheirPictures)
{
    Form overview(QStringLiteral("tbOverview"));
    ApplyFormStyle(&overview.form, TKLFormStyleContext{});
    EXPECT_TRUE(overview.button->icon().isNull());
    // The accessor gives null while no modules exist, so its result must not be used unchecked.
    EXPECT_EQ(frmKLIcons(), nullptr);
}

TEST_F(KitHooksTest, CreatingTheModulesGivesFormsTheApplicationIconAndTheOverviewItsPictures)
{
    CreateIconModules(KLCurrentGuiMode());
    const TKLImageList *gui = GetGuiIconList(false);
    ASSERT_NE(gui, nullptr);
    ASSERT_FALSE(frmKLIcons()->icoV60.isNull());

    Form overview(QStringLiteral("tbOverview"));
    Form other(QStringLiteral("tbMain"));
    ApplyFormStyle(&overview.form, TKLFormStyleContext{});
    ApplyFormStyle(&other.form, TKLFormStyleContext{});

    // Both sides must agree byte for byte, so this works only while icoV60 is no larger than the
    // requested 32 by 32; a larger picture would be scaled down.
    EXPECT_EQ(bytesOf(overview.form.windowIcon().pixmap(32, 32)),
              bytesOf(QPixmap::fromImage(frmKLIcons()->icoV60)));
    ASSERT_FALSE(overview.button->icon().isNull());
    // Asking for the list's own picture size keeps the icon from scaling, which would change the
    // bytes.
    EXPECT_EQ(bytesOf(overview.button->icon().pixmap(gui->width(), gui->height())),
              bytesOf(gui->pixmap(overview.button->ImageIndex)));
    EXPECT_TRUE(other.button->icon().isNull());   // only the overview toolbar takes the list

    // the alerts draw from the same list
    const TKLGuiIconImageHook images = KLGuiIconImageHook().get();
    ASSERT_TRUE(images);
    EXPECT_EQ(bytesOf(images(241)), bytesOf(gui->pixmap(241)));
    // An index outside the list gives a null pixmap.
    EXPECT_TRUE(images(KLButtonImageCount).isNull());
}

TEST_F(KitHooksTest, AfterTheModulesAreFreedFormsKeepTheirIcon)
{
    CreateIconModules(KLCurrentGuiMode());
    FreeIconModules();
    QWidget form;
    // The pixels of this pixmap are never filled in, which does not matter because the test
    // compares cache keys and not contents. A key also changes when the icon is replaced by one
    // that looks the same.
    const QIcon own(QPixmap(8, 8));
    form.setWindowIcon(own);
    const qint64 key = form.windowIcon().cacheKey();
    ApplyFormStyle(&form, TKLFormStyleContext{});
    EXPECT_EQ(form.windowIcon().cacheKey(), key);
}

// The alerts as the program shows them, with the icon modules' hooks: the
// update alert's buttons (release notes, download), a client alert's (open,
// find) and the update check's pictures are the GUI icon list's symbols.
TEST_F(KitHooksTest, AlertsShowTheSymbolsOfTheGuiIconList)
{
    QApplication::setApplicationDisplayName(QStringLiteral("Vantrel Zeiterfassung"));
    CreateIconModules(KLCurrentGuiMode());
    const TKLImageList *gui = GetGuiIconList(false);
    ASSERT_NE(gui, nullptr);
    // The object type and key decide the buttons: a client with the key {C} gets open and find, a
    // client with an empty key only the button for a new one. An image index of -1 means an alert
    // without a picture.
    const struct {
        const char *objectType;
        const char *key;
        int imageIndex;
        std::vector<int> buttonImages;
        const char *message;
        const char *screenshot;
    } cases[] = {
        {"update", "", -1, {kbiReleaseNotes, kbiDownload},
         "Eine neue Version 4.2 ist verfügbar. Jetzt herunterladen & installieren?", "kit_desktop_alert_update"},
        {"client", "{C}", kbiOK, {kbiAlertOpen, kbiAlertFind}, "Anruf von Müller & Söhne GmbH, 030 1234567",
         "kit_desktop_alert_client"},
        {"client", "", kbiUpdateError, {kbiAlertNew}, "Anruf von 030 7654321 (unbekannt)", "kit_desktop_alert_new"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.screenshot);
        TKLDesktopAlert alert;
        alert.message = QString::fromUtf8(c.message);
        alert.imageIndex = c.imageIndex;
        alert.withButtons = true;
        alert.objectType = QString::fromLatin1(c.objectType);
        alert.key = QString::fromLatin1(c.key);
        alert.onClick = [](int) {};
        TqvKLDesktopalert *window = KLShowDesktopAlertWindow(alert, QRect(0, 0, 1200, 800));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->hasPicture(), c.imageIndex >= 0);
        std::vector<int> images;
        for (const TKLDesktopAlertButton &button : window->buttons())
            images.push_back(button.imageIndex);
        EXPECT_EQ(images, c.buttonImages);
        QList<QToolButton *> buttons;   // the handler's buttons carry their tag (the close button none)
        // A button without the Tag property reads as 0 and is left out.
        for (QToolButton *button : window->findChildren<QToolButton *>())
            if (button->property("Tag").toInt() > 0)
                buttons << button;
        // The loop below uses one index for both lists, so a different count has to stop the test
        // here. It also relies on findChildren returning the buttons in the order of buttonImages.
        ASSERT_EQ(buttons.size(), qsizetype(c.buttonImages.size()));
        for (qsizetype i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(bytesOf(buttons[i]->icon().pixmap(gui->width(), gui->height())),
                      bytesOf(gui->pixmap(c.buttonImages[std::size_t(i)])))
                << i;
        test::saveScreenshot(*window, QString::fromLatin1(c.screenshot));
        window->close();
    }
    // Without a running event loop, deletions posted when the windows closed would stay pending.
    // This carries them out before TearDown frees the icon modules.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Menus and combo boxes made with the modern button pictures show the GUI
// icon list of the user's look; other lists and none stay; the items' pictures follow.
TEST_F(KitHooksTest, MenusAndCombosSwapTheModernButtonPictures)
{
    enum Start { Modern, Other, None };
    const struct {
        TGuiMode mode;
        Start start;
        bool swapped;
    } cases[] = {
        {gmColored, Modern, true}, {gmClassic, Modern, true}, {gmModern, Modern, true},
        {gmColored, Other, false}, {gmClassic, None, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " start " << c.start);
        KLConfiguration()->GUIMode = c.mode;
        // The modules are built anew for the mode of each round, so the list pointers taken below
        // are good for this round only.
        CreateIconModules(c.mode);
        TKLImageList *modern = frmKLIconsModern()->buttons.get();
        TKLImageList *other = &frmKLIcons()->ilListviewSorted;
        TKLImageList *start = c.start == Modern ? modern : c.start == Other ? other : nullptr;
        QWidget form;
        auto *menu = new TqvPopupMenu(&form);
        menu->SetImages(start);
        auto *item = new TqvMenuItem(menu);
        item->ImageIndex = 1;
        menu->addAction(item);
        auto *tagged = new TqvPopupMenu(&form);
        KLSetComponentTag(tagged, 1);
        tagged->SetImages(start);
        auto *combo = new TqvComboBoxEx(&form);
        combo->SetImages(start);
        combo->AddItemInteger(QStringLiteral("Neu"), 7);
        // The row's picture is kbiNew; the 7 given when adding the item is not its image index.
        combo->SetItemImageIndex(0, kbiNew);

        ApplyFormStyle(&form, KLCurrentFormStyleContext());
        // For example, gmClassic with the modern list must end at the GUI list, gmColored with
        // ilListviewSorted must keep that list, and a start without a list stays null and is not
        // filled in.
        TKLImageList *expected = c.swapped ? GetGuiIconList(false) : start;
        EXPECT_EQ(menu->Images(), expected);
        EXPECT_EQ(combo->Images(), expected);
        EXPECT_EQ(tagged->Images(), start);   // a positive tag keeps its look
        if (expected) {
            EXPECT_EQ(bytesOf(item->icon().pixmap(16, 16)), bytesOf(expected->pixmap(1)));
            EXPECT_EQ(bytesOf(combo->itemIcon(0).pixmap(16, 16)), bytesOf(expected->pixmap(kbiNew)));
        } else {
            EXPECT_TRUE(item->icon().isNull());
            EXPECT_TRUE(combo->itemIcon(0).isNull());
        }
        // TearDown frees once more after the last round, and SetUp frees before anything was
        // created, so FreeIconModules has to accept being called without modules.
        FreeIconModules();
    }
}

// The styled edits with the icon modules: the date edit's button shows the
// calendar, the file and folder edits' buttons the browse symbol of the list.
TEST_F(KitHooksTest, StyledEditsShowTheListsPictures)
{
    CreateIconModules(KLCurrentGuiMode());
    const TKLImageList *gui = GetGuiIconList(false);
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *date = new TKLDateEdit(&form);
    date->setDate(QDate(2026, 2, 3));
    auto *file = new TKLFileNameEdit(&form);
    file->setText(QStringLiteral("/home/anna/Export/Stunden März.csv"));
    auto *folder = new TKLDirectoryEdit(&form);
    folder->setText(QStringLiteral("/home/anna/Export"));
    // The casts give the braced list a single element type; three different pointer types would
    // not compile in this loop.
    for (QWidget *edit : {static_cast<QWidget *>(date), static_cast<QWidget *>(file), static_cast<QWidget *>(folder)})
        layout->addWidget(edit);
    ApplyFormStyle(&form, KLCurrentFormStyleContext());
    EXPECT_EQ(bytesOf(date->ButtonGlyph()), bytesOf(gui->pixmap(kbiCalendar)));
    EXPECT_EQ(bytesOf(file->ButtonGlyph()), bytesOf(gui->pixmap(kbiBrowse)));
    EXPECT_EQ(bytesOf(folder->ButtonGlyph()), bytesOf(gui->pixmap(kbiBrowse)));
    form.resize(320, 110);
    form.show();
    test::saveScreenshot(form, QStringLiteral("kit_styled_edits"));
}

// The kit's widgets by GUI mode: classic (0) keeps glyphs and side panels,
// the coloured look (2) hides them where the tag is 0.
TEST_F(KitHooksTest, KitWidgetsFollowTheLook)
{
    // No icon modules are created in this test, so the kit's hooks are installed directly.
    KLInstallKitHooks();
    for (const int mode : {0, 2}) {
        TKLFormStyleContext context;
        // The look comes from the context alone; the configuration's GUIMode is left as it is.
        context.guiMode = mode;
        context.generalWindowBackgroundColor = 0xF0E0D0;
        QWidget form;
        QFont serif = form.font();
        serif.setFamily(QStringLiteral("DejaVu Serif"));
        form.setFont(serif);
        auto *header = new TqvWizardheader(&form);
        // Set on the header itself, so that the check below needs the header to be restyled and
        // cannot pass just because it inherits a new font from the form.
        header->setFont(serif);
        auto *keptGlyph = new TqvWizardheader(&form);
        // A tag of -1 exempts a widget from hiding, here the glyph and below the side panel. The
        // menu test above does the same for the pictures with a tag of 1.
        KLSetComponentTag(keptGlyph, -1);
        auto *panel = new TqvKLHeaderPanel(&form);
        auto *side = new TqvDialogPanel(&form);
        auto *taggedSide = new TqvDialogPanel(&form);
        KLSetComponentTag(taggedSide, -1);

        ApplyFormStyle(&form, context);
        const bool classic = mode == 0;
        EXPECT_EQ(header->font().family(), GetDefaultFontName()) << mode;
        EXPECT_EQ(header->GlyphShow(), classic);
        EXPECT_TRUE(keptGlyph->GlyphShow());
        // Comparing with formColor() leaves the conversion of the number into a colour to the
        // context.
        EXPECT_EQ(panel->palette().color(QPalette::Window), context.formColor());
        // The form is never shown, so isVisible() would be false for both panels in either mode.
        // isHidden() tells whether the panel itself was hidden: false in mode 0, true in mode 2.
        EXPECT_EQ(side->isHidden(), !classic);
        EXPECT_FALSE(taggedSide->isHidden());
    }
    EXPECT_TRUE(KLFormStyleRowNames().contains(QStringLiteral("TqvDialogPanel")));
}

} // namespace
