// The view "catalog" of kl-viewhost: its print as PDF read back with
// pdftotext (the title, one line per listed item, the billing period without
// unit prices and quantity), the picture of the manager over the default
// catalog with three coloured categories, and the two entries listed.
#include "viewhost_testdb.h"

#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"
#include "kl_widgettest.h"
#include "kl_xserver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace kl;

namespace {

QStringList catalogArgs(const QString &file, const QStringList &more)
{
    return QStringList{QStringLiteral("--sqlite"), file, QStringLiteral("--now"), QStringLiteral("2026-03-17T12:00"),
                       QStringLiteral("--view"), QStringLiteral("catalog")}
           + more;
}

// The line of the text that starts with the item's number and name.
QString lineOf(const QString &text, int number, const QString &name)
{
    const QRegularExpression start(QStringLiteral("^\\s*%1\\s+%2\\b").arg(number).arg(QRegularExpression::escape(name)));
    for (const QString &line : text.split(u'\n'))
        if (start.match(line).hasMatch())
            return line;
    return QString();
}

TEST(ViewhostCatalog, ThePrintListsEveryItemAndLeavesTheBillingPeriodsUnitPricesAndQuantityBlank)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/catalog/catalog_demo.sql")), QString());
    const QString pdf = db.dir() + QStringLiteral("/catalog.pdf");
    const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH, catalogArgs(db.file(), {QStringLiteral("--print-pdf"), pdf}));
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const test::ToolRun text = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_EQ(text.code, 0) << text.err.toStdString();
    const QString out = text.out;
    EXPECT_TRUE(out.contains(QStringLiteral("Leistungsvorlagen"))) << out.toStdString();
    // the live items outside "SYSTEM", each on its line; the two SYSTEM items never
    const struct {
        int number;
        const char *name;
        const char *cells;   // what follows the name, as printed ("" to skip)
    } listed[] = {
        {0, "Freie Leistung", "J 0,00 € 0,00 € 1,00 0,00 € 0,00 €"},
        {1, "ABRECHNUNGSZEITRAUM", "J Zeiten 0,00 € 0,00 €"},
        {3, "Tagessatz", ""},
        {4, "Fahrtkosten", ""},
        {9, "Materialkosten", "J 0,00 € 0,00 € 1,00 0,00 € 0,00 €"},
        {20, "Montage Heizung", "J Montage 45,00 € 68,50 € 2,00 Std. 90,00 € 137,00 €"},
        {22, "Wartung jährlich", "J Wartung 80,00 € 120,00 € 1,00 Stk. 80,00 € 120,00 €"},
        {24, "Montage Altanlage", "N Montage 30,00 € 50,00 € 1,00 Std. 30,00 € 50,00 €"},
    };
    for (const auto &item : listed) {
        const QString name = QString::fromUtf8(item.name);
        const QString line = lineOf(out, item.number, name);
        ASSERT_FALSE(line.isEmpty()) << item.name << "\n" << out.toStdString();
        if (*item.cells)
            EXPECT_EQ(line.mid(line.indexOf(name) + name.size()).simplified(), QString::fromUtf8(item.cells)) << item.name;
    }
    EXPECT_FALSE(out.contains(QStringLiteral("PROJEKTPAUSCHALPREIS")));
    // the comment prints below its row
    EXPECT_TRUE(out.contains(QStringLiteral("Einbau vor Ort, Anfahrt inklusive")));
}

TEST(ViewhostCatalog, TheManagerOverThreeColouredCategoriesLeavesItsPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/catalog/catalog_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const QString png = QDir(test::screenshotDir()).filePath(QStringLiteral("catalog.png"));
    QFile::remove(png);
    const test::ToolRun run = test::runTool(
        KL_VIEWHOST_PATH,
        catalogArgs(db.file(), {QStringLiteral("--size"), QStringLiteral("1200x700"), QStringLiteral("--screenshot"), png}));
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1200, 700));
    // the colour square of "Beratung" (stored 0x4CAF50, blue-green-red) stands in
    // the list below the toolbar, whose pictures are green too
    int green = 0;
    for (int y = image.height() / 4; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            green += (qAbs(c.red() - 0x50) < 40 && qAbs(c.green() - 0xAF) < 40 && qAbs(c.blue() - 0x4C) < 40) ? 1 : 0;
        }
    EXPECT_GT(green, 20);
}

TEST(ViewhostCatalog, ThePickerOverTheDemoCatalogLeavesItsPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/catalog/catalog_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const QString png = QDir(test::screenshotDir()).filePath(QStringLiteral("catalog-select.png"));
    QFile::remove(png);
    const test::ToolRun run = test::runTool(
        KL_VIEWHOST_PATH, {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--now"), QStringLiteral("2026-03-17T12:00"),
                           QStringLiteral("--dialog"), QStringLiteral("catalog-select"), QStringLiteral("--key"),
                           QStringLiteral("{0C170000-0000-4000-8000-000000000002}"), QStringLiteral("--screenshot"), png});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // the picture is taken and the dialog closed without a choice
    EXPECT_TRUE(run.out.contains(QStringLiteral("(abgebrochen)"))) << run.out.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 600);
}

TEST(ViewhostCatalog, TheViewAndThePickerAreListed)
{
    const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH, {QStringLiteral("--list")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("^view\\s+catalog\\s"), QRegularExpression::MultilineOption)));
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("^dialog\\s+catalog-select\\s"),
                                                    QRegularExpression::MultilineOption)));
}

} // namespace
