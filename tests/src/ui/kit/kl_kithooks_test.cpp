// The kit's hooks into the styling below it: forms take the application icon
// and the overview toolbar the pictures of the GUI icon list once the icon
// modules exist.
#include "kl_desktopalert.h"
#include "kl_formstyle.h"
#include "kl_iconlists.h"
#include "kl_kithooks.h"
#include "kl_panels.h"
#include "kl_wizardheader.h"
#include "kl_toolbuttons.h"

#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;

namespace {

QByteArray bytesOf(const QPixmap &pixmap)
{
    const QImage argb = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char *>(argb.constBits()), argb.sizeInBytes());
}

class KitHooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KLConfigurationCreate();
        FreeIconModules();
        KLGuiIconImageHook().set({});
        KLFormIconHook().set({});
        m_savedPlacement = KLFormStylePlacementHook().set([](QWidget *) {});
    }
    void TearDown() override
    {
        KLFormStylePlacementHook().set(m_savedPlacement);
        FreeIconModules();
        KLConfigurationFree();
    }

    // A form with a toolbar of the given name holding one button showing picture 16.
    struct Form {
        QWidget form;
        QToolBar *toolbar;
        TToolbuttonExtended *button;
        explicit Form(const QString &toolbarName)
        {
            toolbar = new QToolBar(&form);
            toolbar->setObjectName(toolbarName);
            button = new TToolbuttonExtended(toolbar);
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

    EXPECT_EQ(bytesOf(overview.form.windowIcon().pixmap(32, 32)),
              bytesOf(QPixmap::fromImage(frmKLIcons()->icoV60)));
    ASSERT_FALSE(overview.button->icon().isNull());
    EXPECT_EQ(bytesOf(overview.button->icon().pixmap(gui->width(), gui->height())),
              bytesOf(gui->pixmap(overview.button->ImageIndex)));
    EXPECT_TRUE(other.button->icon().isNull());   // only the overview toolbar takes the list

    // the alerts draw from the same list
    const TKLGuiIconImageHook images = KLGuiIconImageHook().get();
    ASSERT_TRUE(images);
    EXPECT_EQ(bytesOf(images(241)), bytesOf(gui->pixmap(241)));
    EXPECT_TRUE(images(KLButtonImageCount).isNull());
}

TEST_F(KitHooksTest, AfterTheModulesAreFreedFormsKeepTheirIcon)
{
    CreateIconModules(KLCurrentGuiMode());
    FreeIconModules();
    QWidget form;
    const QIcon own(QPixmap(8, 8));
    form.setWindowIcon(own);
    const qint64 key = form.windowIcon().cacheKey();
    ApplyFormStyle(&form, TKLFormStyleContext{});
    EXPECT_EQ(form.windowIcon().cacheKey(), key);
}

// The kit's widgets by GUI mode: classic (0) keeps glyphs and side panels,
// the coloured look (2) hides them where the tag is 0.
TEST_F(KitHooksTest, KitWidgetsFollowTheLook)
{
    KLInstallKitHooks();
    for (const int mode : {0, 2}) {
        TKLFormStyleContext context;
        context.guiMode = mode;
        context.generalWindowBackgroundColor = 0xF0E0D0;
        QWidget form;
        QFont serif = form.font();
        serif.setFamily(QStringLiteral("DejaVu Serif"));
        form.setFont(serif);
        auto *header = new TqvWizardheader(&form);
        header->setFont(serif);
        auto *keptGlyph = new TqvWizardheader(&form);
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
        EXPECT_EQ(panel->palette().color(QPalette::Window), context.formColor());
        EXPECT_EQ(side->isHidden(), !classic);
        EXPECT_FALSE(taggedSide->isHidden());
    }
    EXPECT_TRUE(KLFormStyleRowNames().contains(QStringLiteral("TqvDialogPanel")));
}

} // namespace
