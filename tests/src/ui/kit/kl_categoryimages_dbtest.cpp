// The kit's category image lists on every test server: one 16 x 16 picture
// per category the database lists, in the order it gives, drawn in the
// category's colours, and nothing of what the list held before.

#include "kl_iconlists.h"

#include "cachereload.h"
#include "kl_colors.h"
#include "kl_testmaindb.h"
#include "klfuncs_misc.h"
#include "klfuncs_startup.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace kl;

namespace {

QString key(int n)
{
    return QStringLiteral("{00000000-0000-4000-8000-%1}").arg(n, 12, 10, QChar(u'0'));
}

const TColor kRed = RGBToColor(255, 0, 0);
const TColor kBlue = RGBToColor(0, 0, 255);

// A pixel in the list's 16-bit form of the colour.
QRgb as16Bit(TColor stored)
{
    QImage pixel(1, 1, QImage::Format_RGB16);
    pixel.fill(KLColorFromStored(stored));
    return pixel.pixel(0, 0);
}

class CategoryImagesDb : public test::FuncsDbTest {
protected:
    // A category table with a red "Zeta", a blue "Alpha" and a cancelled "Mitte"
    // (all active where the table has the flag).
    void fillTable(const QString &table, const QString &nameColumn, bool withActive, int firstKey)
    {
        QStringList columns{table + QStringLiteral("_nr varchar(38)"), nameColumn + QStringLiteral(" varchar(80)"),
                            QStringLiteral("color integer"), QStringLiteral("storniert DT")};
        if (withActive)
            columns << QStringLiteral("active integer");
        createTable(table, columns);
        const QString insert = QStringLiteral("insert into %1 (%1_nr, %2, color) values (?, ?, ?)").arg(table, nameColumn);
        exec(insert, {key(firstKey), QStringLiteral("Zeta"), int(kRed)});
        exec(insert, {key(firstKey + 1), QStringLiteral("Alpha"), int(kBlue)});
        exec(insert, {key(firstKey + 2), QStringLiteral("Mitte"), int(kRed)});
        if (withActive)
            exec(QStringLiteral("update %1 set active = 1").arg(table));
        exec(QStringLiteral("update %1 set storniert = ? where %1_nr = ?").arg(table),
             {QDateTime(QDate(2024, 1, 2), QTime(0, 0)), key(firstKey + 2)});
    }

    // Two pictures: blue Alpha first, then red Zeta, each framed in its darkened colour.
    void expectAlphaThenZeta(const TKLImageList &list, const char *which)
    {
        SCOPED_TRACE(which);
        ASSERT_EQ(list.count(), 2) << "the earlier picture is gone, the cancelled category left out";
        const QImage alpha = list.image(0), zeta = list.image(1);
        EXPECT_EQ(alpha.size(), QSize(16, 16));
        EXPECT_EQ(qAlpha(alpha.pixel(0, 0)), 0) << "the white outer frame is transparent";
        EXPECT_EQ(alpha.pixel(1, 1), as16Bit(KLCategoryImageOf(key(0), kBlue).frameColor));
        EXPECT_EQ(zeta.pixel(1, 1), as16Bit(KLCategoryImageOf(key(0), kRed).frameColor));
        EXPECT_EQ(qBlue(alpha.pixel(7, 2)), 255);
        EXPECT_EQ(qRed(alpha.pixel(7, 2)), 0);
        EXPECT_EQ(qRed(zeta.pixel(7, 2)), 255);
        EXPECT_EQ(qBlue(zeta.pixel(7, 2)), 0);
    }
};

TEST_F(CategoryImagesDb, EachFillerDrawsTheCategoriesOfItsTable)
{
    fillTable(QStringLiteral("todocategory"), QStringLiteral("categoryname"), true, 1);
    fillTable(QStringLiteral("notecategory"), QStringLiteral("categoryname"), true, 11);
    fillTable(QStringLiteral("itemcategory"), QStringLiteral("itemcategoryname"), false, 21);
    QImage old(16, 16, QImage::Format_RGB32);
    old.fill(Qt::green);

    TKLImageList todo(QStringLiteral("ilTodoCategory"), 16, 16);
    todo.add(old);
    KLFillTodoCategoryImages(todo);
    expectAlphaThenZeta(todo, "todocategory");

    TKLImageList notes(QStringLiteral("ilNoteCategory"), 16, 16);
    notes.add(old);
    KLFillNoteCategoryImages(notes);
    expectAlphaThenZeta(notes, "notecategory");

    TKLImageList items(QStringLiteral("ilItemCategory"), 16, 16);
    items.add(old);
    KLFillItemCategoryImages(items);
    expectAlphaThenZeta(items, "itemcategory");
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace
