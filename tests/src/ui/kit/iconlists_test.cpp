#include "kl_iconlists.h"

#include "kl_colors.h"
#include "kl_iconart.h"
#include "kl_widgettest.h"
#include "klfuncs_misc.h"

#include <QLabel>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Per-user settings of a fresh user; the icon modules are freed after each test.
class IconListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KLConfigurationCreate();
        ASSERT_NE(KLConfiguration(), nullptr);
    }
    void TearDown() override
    {
        FreeIconModules();
        KLConfigurationFree();
    }
    static void setMode(TGuiMode mode) { KLConfiguration()->GUIMode = mode; }
};

QByteArray bytesOf(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char *>(argb.constBits()), argb.sizeInBytes());
}

// A sheet of all images of a list, for a person to look at.
void saveSheet(const TKLImageList &list, const QString &name)
{
    const int perRow = 24;
    const int cell = list.width() + 4;
    const int rows = (list.count() + perRow - 1) / perRow;
    QPixmap sheet(perRow * cell, std::max(1, rows) * cell);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < list.count(); ++i)
        painter.drawImage((i % perRow) * cell + 2, (i / perRow) * cell + 2, list.image(i));
    painter.end();
    QLabel label;
    label.setPixmap(sheet);
    label.resize(sheet.size());
    test::saveScreenshot(label, name);
}

} // namespace

TEST_F(IconListsTest, CommonListsAndProjectTypes)
{
    TKLImageList *tree = GetProjectTreeIconList();
    TKLImageList *types = GetProjecttypeIconList();
    ASSERT_TRUE(tree && types);
    EXPECT_EQ(tree->count(), 239);
    EXPECT_EQ(types->count(), 229);
    // The project types are the node icons from the eleventh on.
    for (int i : {0, 1, 100, 228})
        EXPECT_EQ(bytesOf(types->image(i)), bytesOf(tree->image(i + 10))) << i;
    TfrmKLIcons *common = frmKLIcons();
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->ilMinitoolbar.count(), 3);
    EXPECT_EQ(common->ilMinitoolbar.width(), 10);
    EXPECT_EQ(common->ilSecuritylevel.count(), 6);
    EXPECT_EQ(common->ilExportTypes.count(), 4);
    EXPECT_EQ(common->ilExportTypes.width(), 32);
    EXPECT_EQ(common->ilListviewSorted.count(), 3);
    EXPECT_EQ(common->ilRelationState.count(), 7);
    EXPECT_EQ(common->ilRichEditToolbar.count(), 12);
    EXPECT_EQ(common->ilMetroItemsBlack.count(), 23);
    EXPECT_EQ(common->ilMetroItemsWhite.count(), 22);
    EXPECT_EQ(common->ilButtons.count(), 0);
    EXPECT_EQ(common->ilTodoCategory.count(), 0);
    EXPECT_EQ(common->imgScissors.size(), QSize(201, 119));
    EXPECT_EQ(common->icoV60.size(), QSize(32, 32));
    // the document list's check-in and check-out marks
    EXPECT_EQ(common->imgCheckedIn.size(), QSize(16, 16));
    EXPECT_EQ(common->imgCheckedOut.size(), QSize(16, 16));
    EXPECT_NE(common->imgCheckedIn, common->imgCheckedOut);
    EXPECT_EQ(GetSecuritylevelIconList(), &common->ilSecuritylevel);
    EXPECT_EQ(GetTodoCategoryIconList(), &common->ilTodoCategory);
    EXPECT_EQ(GetItemCategoryIconList(), &common->ilItemCategory);
    EXPECT_EQ(GetNoteCategoryIconList(), &common->ilNoteCategory);
    EXPECT_EQ(GetAbsencetypesIconList(), &common->ilAbsencetypes);
    EXPECT_EQ(GetSystemIconList(), &common->SysImages);
    saveSheet(*tree, QStringLiteral("iconlists_projecttree"));
}

TEST_F(IconListsTest, ListSizesOfEverySet)
{
    struct Case {
        TGuiMode mode;
        int actionsMiddle, actions, timepanel;
        bool disabledCopies, tiles;
    };
    const Case cases[] = {
        {gmClassic, 50, 94, 26, false, false},
        {gmModern, 50, 94, 27, true, false},
        {gmColored, 51, 95, 27, true, true},
    };
    for (const Case &c : cases) {
        setMode(c.mode);
        ASSERT_NE(GetGuiIconList(false), nullptr);
        const TKLIconSet *set = c.mode == gmClassic  ? static_cast<TKLIconSet *>(frmKLIconsClassic())
                                : c.mode == gmModern ? static_cast<TKLIconSet *>(frmKLIconsModern())
                                                     : static_cast<TKLIconSet *>(frmKLIconsColored());
        ASSERT_NE(set, nullptr) << c.mode;
        EXPECT_EQ(set->buttons->count(), 352) << c.mode;
        EXPECT_EQ(set->buttons->name(), c.mode == gmClassic ? QStringLiteral("ilButtons") : QStringLiteral("ilButtonsModern"));
        EXPECT_EQ(set->contactTypes->count(), 7);
        EXPECT_EQ(set->documents->count(), 7);
        EXPECT_EQ(set->zusatz->count(), 21);
        EXPECT_EQ(set->zusatz->width(), 24);
        EXPECT_EQ(set->memo->count(), 13);
        EXPECT_EQ(set->actionsMiddle->count(), c.actionsMiddle);
        EXPECT_EQ(set->actionsMiddle->width(), 24);
        EXPECT_EQ(set->actions->count(), c.actions);
        EXPECT_EQ(set->timepanelButtons->count(), c.timepanel);
        EXPECT_EQ(set->timepanelButtonsMiddle->count(), c.timepanel);
        EXPECT_EQ(set->timepanelButtonsLarge->count(), 0);
        EXPECT_EQ(set->timepanelButtonsLarge->width(), 32);
        EXPECT_EQ(set->timepanelIconsBlack->count(), 15);
        EXPECT_EQ(set->timepanelIconsWhite->count(), 15);
        EXPECT_EQ(set->config->count(), 16);
        EXPECT_EQ(set->config->width(), 32);
        EXPECT_EQ(set->configCollection.size(), 14);
        EXPECT_EQ(set->projectStates->count(), 19);
        EXPECT_EQ(set->labelMessageSmall->count(), 6);
        EXPECT_EQ(set->labelMessageLarge->count(), 6);
        EXPECT_EQ(set->labelMessageLarge->width(), 24);
        EXPECT_EQ(set->buttonsDisabled != nullptr, c.disabledCopies);
        EXPECT_EQ(set->actionsDisabled != nullptr, c.disabledCopies);
        EXPECT_EQ(set->actionsMiddleDisabled != nullptr, c.disabledCopies);
        EXPECT_EQ(set->metroItemsBlack != nullptr, c.tiles);
        if (c.tiles) {
            EXPECT_EQ(set->metroItemsBlack->count(), 23);
        }
        if (c.disabledCopies) {
            EXPECT_EQ(set->buttonsDisabled->count(), 352);
            EXPECT_EQ(set->actionsDisabled->count(), c.actions);
            EXPECT_FALSE(set->buttonsDisabled->enabledImages());
        }
    }
}

TEST_F(IconListsTest, ButtonImagesAreDistinctInEverySet)
{
    for (TGuiMode mode : {gmClassic, gmModern, gmColored}) {
        setMode(mode);
        const TKLImageList *buttons = GetGuiIconList(false);
        ASSERT_NE(buttons, nullptr);
        QSet<QByteArray> seen;
        for (int i = 0; i < buttons->count(); ++i) {
            const QImage image = buttons->image(i);
            EXPECT_EQ(image.size(), QSize(16, 16));
            seen.insert(bytesOf(image));
        }
        EXPECT_EQ(seen.size(), 352) << mode;
        saveSheet(*buttons, QStringLiteral("iconlists_buttons_%1").arg(int(mode)));
    }
}

// The rows the alerts, the update check and the styled edits name hold a
// symbol of their own in every look, no generic tile.
TEST_F(IconListsTest, RowsNamedByTheirUsersHoldSymbols)
{
    const std::pair<TGuiMode, TKLIconLook> looks[] = {
        {gmClassic, TKLIconLook::Classic}, {gmModern, TKLIconLook::Modern}, {gmColored, TKLIconLook::Colored}};
    for (const auto &[mode, look] : looks) {
        setMode(mode);
        const TKLImageList *buttons = GetGuiIconList(false);
        ASSERT_NE(buttons, nullptr);
        for (const int index : {int(kbiOK), int(kbiCalendar), int(kbiAlertFind), int(kbiAlertNew),
                                int(kbiUpdateError), int(kbiBrowse), int(kbiAlertOpen), int(kbiReleaseNotes),
                                int(kbiDownload), int(kbiDayBack), int(kbiDayNext)})
            EXPECT_NE(bytesOf(buttons->image(index)), bytesOf(KLDrawGlyph(TKLGlyph::Generic, 16, look, index)))
                << "mode " << mode << " row " << index;
    }
}

TEST_F(IconListsTest, GuiIconListByModeAndDisabledFlag)
{
    setMode(gmColored);
    TKLImageList *colored = GetGuiIconList(false);
    ASSERT_NE(colored, nullptr);
    EXPECT_EQ(colored, frmKLIconsColored()->buttons.get());
    EXPECT_EQ(frmKLIconsClassic(), nullptr);
    TKLImageList *disabled = GetGuiIconList(true);
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(disabled->name(), QStringLiteral("ilButtons_Modern_Disabled"));
    // The disabled copy draws every image grey.
    const QImage grey = disabled->image(kbiNew);
    const QRgb centre = grey.pixel(8, 8);
    EXPECT_GT(qAlpha(centre), 0);
    EXPECT_EQ(qRed(centre), qGreen(centre));
    EXPECT_EQ(qGreen(centre), qBlue(centre));
    EXPECT_NE(colored->image(kbiNew).pixel(8, 8), centre);

    setMode(gmClassic);
    TKLImageList *classic = GetGuiIconList(false);
    ASSERT_NE(classic, nullptr);
    EXPECT_EQ(classic->name(), QStringLiteral("ilButtons"));
    EXPECT_EQ(GetGuiIconList(true), nullptr);
    setMode(gmColored);
    EXPECT_EQ(GetGuiIconList(false), colored);

    setMode(gmModern);
    EXPECT_EQ(GetGuiIconList(false), frmKLIconsModern()->buttons.get());
    EXPECT_EQ(GetGuiIconList(true), frmKLIconsModern()->buttonsDisabled.get());
}

TEST_F(IconListsTest, ModeDependentGettersCreateTheirSet)
{
    setMode(gmClassic);
    EXPECT_EQ(frmKLIconsClassic(), nullptr);
    TKLImageList *states = GetProjectStatesIconList();
    ASSERT_NE(frmKLIconsClassic(), nullptr);
    EXPECT_EQ(states, frmKLIconsClassic()->projectStates.get());
    // The modern set exists once any getter ran.
    EXPECT_NE(frmKLIconsModern(), nullptr);
    EXPECT_EQ(GetMemoIconList(), frmKLIconsClassic()->memo.get());
    EXPECT_EQ(GetDocumentsIconList(), frmKLIconsClassic()->documents.get());
    EXPECT_EQ(GetContactTypesIconList(), frmKLIconsClassic()->contactTypes.get());
    EXPECT_EQ(GetTimepanelIconList(0xFFFFFF), frmKLIconsClassic()->timepanelIconsWhite.get());
    EXPECT_EQ(GetTimepanelIconList(0xFEFFFF), frmKLIconsClassic()->timepanelIconsBlack.get());
    EXPECT_EQ(GetTimepanelIconList(0), frmKLIconsClassic()->timepanelIconsBlack.get());
    EXPECT_EQ(GetLabelMessageIconList(true), frmKLIconsClassic()->labelMessageSmall.get());
    EXPECT_EQ(GetLabelMessageIconList(false), frmKLIconsClassic()->labelMessageLarge.get());
}

TEST_F(IconListsTest, LabelMessageTypes)
{
    setMode(gmColored);
    const QColor red(237, 38, 13);
    const QColor text = KLColorFromStored(clBtnText);
    struct Case {
        TKLLabelMessageType type;
        int size;
        int index;
        QColor color;
    };
    const Case cases[] = {
        {kllbmtWarning, 24, 0, red},        {kllbmtWarningSmall, 16, 0, red}, {kllbmtInfoSmall, 16, 1, text},
        {kllbmtHintSmall, 16, 2, text},     {kllbmtErrorSmall, 16, 3, red},   {kllbmtStopSmall, 24, 4, text},
        {kllbmtForbiddenSmall, 24, 5, text}, {kllbmtInfo, 24, 1, text},       {kllbmtHint, 24, 2, text},
        {kllbmtError, 24, 3, red},          {kllbmtStop, 24, 4, text},        {kllbmtForbidden, 24, 5, text},
    };
    for (const Case &c : cases) {
        const TKLLabelMessageGlyph glyph = KLLabelMessageGlyphOf(c.type);
        const TKLImageList *list = GetLabelMessageIconList(glyph.small);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->width(), c.size) << c.type;
        EXPECT_EQ(glyph.imageIndex, c.index) << c.type;
        EXPECT_EQ(KLColorFromStored(glyph.fontColor), c.color) << c.type;
        EXPECT_FALSE(list->image(glyph.imageIndex).isNull());
    }
    const TKLLabelMessageGlyph none = KLLabelMessageGlyphOf(kllbmtNone);
    EXPECT_EQ(none.imageIndex, -1);
    EXPECT_EQ(none.fontColor, clBtnText);
}

TEST_F(IconListsTest, CategoryImages)
{
    TKLImageList list(QStringLiteral("ilTodoCategory"), 16, 16);
    list.add(QImage(16, 16, QImage::Format_ARGB32));
    const TColor red = 0x0000FF;
    const QList<TKLCategoryImage> categories{KLCategoryImageOf(QStringLiteral("{A}"), red),
                                             KLCategoryImageOf(QStringLiteral("{B}"), KLColorDefault)};
    KLDrawCategoryImages(categories, list);
    ASSERT_EQ(list.count(), 2);
    const QImage first = list.image(0);
    // White (outer frame, plain inside) is transparent.
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
    // The images have 16-bit pixels: the frame colour as such a pixel holds it.
    QImage frame(1, 1, QImage::Format_RGB16);
    frame.fill(KLColorFromStored(categories[0].frameColor));
    EXPECT_EQ(first.pixel(1, 1), frame.pixel(0, 0));
    EXPECT_NE(first.pixel(1, 1), first.pixel(5, 5));
    EXPECT_EQ(qRed(first.pixel(5, 2)), 255);
    EXPECT_LT(qRed(first.pixel(5, 13)), 255);
    EXPECT_GT(qRed(first.pixel(5, 13)), 200);
    const QImage plain = list.image(1);
    EXPECT_EQ(qAlpha(plain.pixel(8, 8)), 0);
    EXPECT_EQ(qAlpha(plain.pixel(1, 8)), 255);
}

TEST(ImageList, AddRemoveAndGrey)
{
    TKLImageList list(QStringLiteral("l"), 16, 16);
    QImage big(32, 32, QImage::Format_RGB32);
    big.fill(qRgb(255, 0, 0));
    EXPECT_EQ(list.add(big), 0);
    EXPECT_EQ(list.image(0).size(), QSize(16, 16));
    QImage blue(16, 16, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    EXPECT_EQ(list.add(blue), 1);
    list.remove(0);
    list.remove(5);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.image(0).pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_TRUE(list.image(1).isNull());
    list.setEnabledImages(false);
    EXPECT_EQ(list.image(0).pixel(3, 3), qRgb(29, 29, 29));
}
