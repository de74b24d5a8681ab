// The report template designer as a template author uses it: edits on the
// 0.1 cm grid, the round trip through the file, the question when it closes
// with changes, a save into a read-only folder, the data panel's drops and
// the typed property grid.
#include "kl_frmreportdesigner.h"
#include "kl_reportdesigndocument.h"

#include "../printing/readonlyfolder.h"
#include "kl_listreporttemplates.h"
#include "kl_reportfile.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_samplemodels.h"
#include "kl_testsupport.h"
#include "kl_widgettest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QLineEdit>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;

namespace {

// Report coordinates are pixels; multiplying by this turns centimetres into them, dividing turns
// them back.
constexpr double cm = KLReportPixelsPerCm;

// Works on a real template file in a temporary folder of its own, so saving, reloading and
// comparing bytes touch nothing else. Messages go to the recording notifier, which also supplies
// the answers a user would give.
class ReportDesigner : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        file = folder.path() + QStringLiteral("/Liste.klr");
        // A fatal failure inside the helper returns from the helper alone; the load two lines down
        // then fails and stops the test.
        writeSample(file);
        QString error;
        ASSERT_TRUE(document.Load(file, &error)) << error.toStdString();
    }
    // Returns nothing because googletest's ASSERT macros need a void function. Being static with
    // the file name as parameter, it can also fill a second folder, as the read-only test does.
    static void writeSample(const QString &fileName)
    {
        TKLReport sample;
        fixtures::KLSampleListTemplate(sample);
        QString error;
        ASSERT_TRUE(KLReportSaveToFile(sample, fileName, &error)) << error.toStdString();
    }
    // Loads into a new report instead of the open document, so the checks see what is on disk and
    // not what is still in memory. A failed load is reported but the report is returned all the
    // same, since ASSERT cannot be used in a function with a result.
    std::unique_ptr<TKLReport> reloaded() const
    {
        auto report = std::make_unique<TKLReport>();
        QString error;
        EXPECT_TRUE(KLReportLoadFromFile(*report, file, &error)) << error.toStdString();
        return report;
    }
    // Empty when the file cannot be opened, so a lost file compares as changed against the bytes
    // read before.
    QByteArray fileBytes() const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Looked up anew on each call, so no band pointer is kept across a load; null when the band
    // does not exist.
    TKLBand *dataBand() { return document.Report().FindBand(QStringLiteral("MasterData")); }

    QTemporaryDir folder;
    // The file that reloaded() and fileBytes() read. A test may point it elsewhere, and both
    // follow.
    QString file;
    TKLReportDesignDocument document;
    // Must stand before scopedNotifier, which is initialised from it; members are built in the
    // order of their declaration.
    std::shared_ptr<test::RecordingNotifier> notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
};

} // namespace

TEST(ReportDesignGrid, CoordinatesSnapToTheNearestTenthOfACentimetre)
{
    // Values on both sides of the middle between two grid lines: 1.04 falls back to 1.0 and 1.06
    // goes up to 1.1. The negative case shows rounding to the nearest step, as cutting off would
    // turn -0.26 into -0.2. Exact halves are not covered.
    const struct {
        double in;
        double out;
    } cases[] = {
        {0, 0},
        {1.0 * cm, 1.0 * cm},
        {1.04 * cm, 1.0 * cm},
        {1.06 * cm, 1.1 * cm},
        {2.349 * cm, 2.3 * cm},
        {0.04 * cm, 0},
        {-0.26 * cm, -0.3 * cm},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(KLDesignSnapToGrid(c.in), c.out, 1e-9) << c.in / cm << " cm";
}

// The canvas shows the pages' whole width and never enlarges them.
TEST(ReportDesignGrid, TheCanvasScalesThePagesToItsWidthButNotAbove100Percent)
{
    // The scale is available width by page width, capped at 1: 640 / 800 gives 0.8, while 1200 /
    // 800 would give 1.5 and stays 1. A width of 0 on either side yields 1, so there is neither a
    // canvas scaled to nothing nor a division by zero.
    const struct {
        const char *name;
        double available, pages, scale;
    } cases[] = {
        {"narrower than the page", 640, 800, 0.8},
        {"as wide as the page", 800, 800, 1},
        {"wider than the page", 1200, 800, 1},
        {"no room yet", 0, 800, 1},
        {"no pages", 640, 0, 1},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(KLDesignCanvasScale(c.available, c.pages), c.scale) << c.name;
}

TEST(ReportDesignGrid, ADroppedFieldIsItsDataSetAndQuotedField)
{
    // The quotes around the field name keep a name with a space, such as "Start Zeit", in one
    // piece.
    EXPECT_EQ(KLReportFieldDropText(QStringLiteral("sqlquery"), QStringLiteral("kunde")), QStringLiteral("[sqlquery.\"kunde\"]"));
    EXPECT_EQ(KLReportFieldDropText(QStringLiteral("Zeiten"), QStringLiteral("Start Zeit")), QStringLiteral("[Zeiten.\"Start Zeit\"]"));
}

TEST_F(ReportDesigner, EditsLandOnTheGridAndSurviveSavingAndLoading)
{
    ASSERT_NE(dataBand(), nullptr);
    // Placed off the grid on purpose: 3.04 cm and 0.26 cm must come back from the file as 3.0 and
    // 0.3.
    TKLReportObject *memo = document.AddObject(dataBand(), TKLObjectType::Memo, QPointF(3.04 * cm, 0.26 * cm));
    static_cast<TKLMemo *>(memo)->text = QStringLiteral("[sqlquery.\"betrag\"]");
    // Names are remembered instead of pointers: the reloaded report has objects of its own, and
    // the delete calls further down take names.
    const QString memoName = memo->name;
    // The size snaps like the position: 2.46 cm becomes 2.5 and 0.51 cm becomes 0.5.
    document.ResizeObject(memo, QSizeF(2.46 * cm, 0.51 * cm));
    TKLBand *band = document.AddBand(document.Report().pages().front().get(), TKLBandType::ReportSummary);
    const QString bandName = band->name;
    TKLReportObject *line = document.AddObject(band, TKLObjectType::Line, QPointF(0, 0));
    const QString lineName = line->name;
    TKLReportObject *title = document.Report().AllObjects().front();
    const QString titleName = title->name;
    // The property is addressed by a dotted path and its value arrives as text; the reloaded font
    // size must be the number 14.
    ASSERT_TRUE(document.SetProperty(titleName, QStringLiteral("Font.Size"), QStringLiteral("14")));
    document.SetScript(QStringLiteral("procedure Page1OnBeforePrint(Sender: TfrxComponent);\nbegin\nend;"));
    EXPECT_TRUE(document.Modified());

    QString error;
    ASSERT_TRUE(document.Save(&error)) << error.toStdString();
    EXPECT_FALSE(document.Modified());

    // The unique_ptr has to stay alive as long as the reference and the object pointers taken from
    // it below.
    const std::unique_ptr<TKLReport> saved_ = reloaded();
    const TKLReport &saved = *saved_;
    const TKLReportObject *savedMemo = saved.FindObject(memoName);
    ASSERT_NE(savedMemo, nullptr);
    EXPECT_NEAR(savedMemo->left, 3.0 * cm, 1e-6);
    EXPECT_NEAR(savedMemo->top, 0.3 * cm, 1e-6);
    EXPECT_NEAR(savedMemo->width, 2.5 * cm, 1e-6);
    EXPECT_NEAR(savedMemo->height, 0.5 * cm, 1e-6);
    EXPECT_EQ(static_cast<const TKLMemo *>(savedMemo)->text, QStringLiteral("[sqlquery.\"betrag\"]"));
    ASSERT_NE(saved.FindBand(bandName), nullptr);
    EXPECT_EQ(saved.FindBand(bandName)->type(), TKLBandType::ReportSummary);
    ASSERT_NE(saved.FindObject(lineName), nullptr);
    EXPECT_EQ(saved.FindObject(lineName)->type(), TKLObjectType::Line);
    EXPECT_EQ(saved.FindObject(titleName)->font.size, 14);
    EXPECT_TRUE(saved.script.startsWith(QStringLiteral("procedure Page1OnBeforePrint")));
    // Prepares the edited document, not the reloaded copy, and does so before the deletions, while
    // the new memo, band and line are still in it.
    QString prepareError;
    EXPECT_TRUE(KLDesignPrepareReport(document.Report(), &prepareError)) << prepareError.toStdString();

    // Deleting takes the object or the band with its objects.
    EXPECT_TRUE(document.Delete(memoName));
    // The line was added to this band and goes with it, which is why deleting the line by name
    // afterwards must return false.
    EXPECT_TRUE(document.Delete(bandName));
    EXPECT_FALSE(document.Delete(lineName)) << "went with its band";
    // The deletions are checked in the file as well, so they have to be saved first.
    ASSERT_TRUE(document.Save(&error)) << error.toStdString();
    const std::unique_ptr<TKLReport> after_ = reloaded();
    const TKLReport &after = *after_;
    EXPECT_EQ(after.FindObject(memoName), nullptr);
    EXPECT_EQ(after.FindBand(bandName), nullptr);
}

TEST_F(ReportDesigner, AValueThatDoesNotFitIsRefusedAndChangesNothing)
{
    const QString title = document.Report().AllObjects().front()->name;
    // Four ways to be refused: a word that is no truth value, an unknown colour, an unknown
    // property of an existing object, and an unknown object. Each must return false and fill the
    // error text.
    const struct {
        QString thing, property, text;
    } cases[] = {
        {title, QStringLiteral("Visible"), QStringLiteral("vielleicht")},
        {title, QStringLiteral("Color"), QStringLiteral("grünlich")},
        {title, QStringLiteral("Gibtsnicht"), QStringLiteral("1")},
        {QStringLiteral("Niemand"), QStringLiteral("Left"), QStringLiteral("1")},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(document.SetProperty(c.thing, c.property, c.text, &error)) << c.property.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    // Checked once after the loop; as nothing resets the mark in between, a single refused edit
    // that set it would show here.
    EXPECT_FALSE(document.Modified());
}

TEST_F(ReportDesigner, TheWindowSavesItsEditsAndTheFileReloadsWithThem)
{
    TfrmReportDesigner form(nullptr, document);
    form.show();
    EXPECT_FALSE(form.windowTitle().endsWith(QStringLiteral(" *")));
    // The selection decides where a new object goes; the memo added next must land in this band.
    form.select(QStringLiteral("MasterData"));
    form.addObject(int(TKLObjectType::Memo));
    // After adding, the new object is the selected one, which is how the test learns its generated
    // name.
    const QString added = form.selected();
    ASSERT_NE(document.Report().FindObject(added), nullptr);
    EXPECT_EQ(document.Report().FindObject(added)->band->name, QStringLiteral("MasterData"));
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" *")));
    // Calls the form's handler directly with a position and size, without a mouse drag. Off-grid
    // values are used again: 4.02 cm is saved as 4.0 and 3.01 cm as 3.0.
    form.objectMoved(added, QPointF(4.02 * cm, 0.1 * cm), QSizeF(3.01 * cm, 0.5 * cm));
    // Nothing but the editor's text is changed before the save is triggered, so the script in the
    // file proves that the save takes in what the editor holds.
    form.memScript->setPlainText(QStringLiteral("// geändert"));
    form.actSave->trigger();
    // A save that works shows no message.
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_FALSE(form.windowTitle().endsWith(QStringLiteral(" *")));
    const std::unique_ptr<TKLReport> saved_ = reloaded();
    const TKLReport &saved = *saved_;
    ASSERT_NE(saved.FindObject(added), nullptr);
    EXPECT_NEAR(saved.FindObject(added)->left, 4.0 * cm, 1e-6);
    EXPECT_NEAR(saved.FindObject(added)->width, 3.0 * cm, 1e-6);
    EXPECT_EQ(saved.script, QStringLiteral("// geändert"));
}

TEST_F(ReportDesigner, ClosingWithChangesAsksAndDoesWhatTheAnswerSays)
{
    // The reference for both answers; "No" must leave exactly these bytes.
    const QByteArray before = fileBytes();
    const struct {
        int answer;
        bool fileChanged;
    } cases[] = {{mrNo, false}, {mrYes, true}};
    // The order matters: "No" comes first while the file is untouched, "Yes" rewrites it. Each
    // round loads the file again, which drops the shape that the round before left in the
    // document.
    for (const auto &c : cases) {
        ASSERT_TRUE(document.Load(file));
        notifier->messages.clear();
        notifier->answers = {c.answer};
        TfrmReportDesigner form(nullptr, document);
        form.show();
        form.select(QStringLiteral("MasterData"));
        form.addObject(int(TKLObjectType::Shape));
        // Either answer lets the window close; they differ in the file alone.
        EXPECT_TRUE(form.close());
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Änderungen speichern"));
        EXPECT_EQ(notifier->messages[0].text,
                  QStringLiteral("Der Report\r\n\r\n\"%1\"\r\n\r\nwurde geändert.\r\n\r\nWollen Sie die Änderungen speichern?").arg(file));
        // The left side is true when the file differs from its first state, so one line covers
        // both answers: equal after "No", different after "Yes".
        EXPECT_EQ(fileBytes() != before, c.fileChanged) << c.answer;
    }
    // Without changes nothing is asked.
    ASSERT_TRUE(document.Load(file));
    notifier->messages.clear();
    TfrmReportDesigner form(nullptr, document);
    form.show();
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ReportDesigner, AFailedSaveKeepsTheChangesAndSaysWhy)
{
    const QString locked = folder.path() + QStringLiteral("/nurlesen");
    QDir().mkpath(locked);
    // Redirected before the sample is written, so that helper and document work on the copy in the
    // locked folder.
    file = locked + QStringLiteral("/Liste.klr");
    writeSample(file);
    // Created after the sample has been written, since nothing can be written to the folder from
    // here on. The folder is read-only for as long as this object lives.
    const kl::test::ReadOnlyFolder readOnly(locked);
    // Without the mount the save would succeed and the checks below would fail for the wrong
    // reason.
    if (!readOnly.mounted())
        GTEST_SKIP() << "a read-only bind mount needs the right to mount";
    ASSERT_TRUE(document.Load(file));
    const QByteArray before = fileBytes();

    TfrmReportDesigner form(nullptr, document);
    form.show();
    form.select(QStringLiteral("MasterData"));
    form.addObject(int(TKLObjectType::Memo));
    const QString added = form.selected();
    // One answer suffices: "Yes" to the question about the changes. The save it starts then fails.
    notifier->answers = {mrYes};
    EXPECT_FALSE(form.close()) << "stays open with its changes";
    EXPECT_TRUE(form.isVisible());
    // The first message is the question, the second the error. Fatal because the next line reads
    // the second one.
    ASSERT_EQ(notifier->messages.size(), 2);
    const TNotification &why = notifier->messages[1];
    EXPECT_EQ(why.type, TMsgDlgType::mtError);
    EXPECT_TRUE(why.text.contains(QStringLiteral("kann nicht gespeichert werden"))) << why.text.toStdString();
    EXPECT_TRUE(why.text.contains(file)) << why.text.toStdString();
    // Takes what follows the last ": " of the message, which must not be blank, so the text has to
    // end with a cause and not just with the file name.
    EXPECT_FALSE(why.text.section(QStringLiteral(": "), -1).trimmed().isEmpty()) << "the reason";
    // After the failure nothing may be lost: the mark, the added memo and the old file are all
    // still there.
    EXPECT_TRUE(document.Modified());
    EXPECT_NE(document.Report().FindObject(added), nullptr);
    EXPECT_EQ(fileBytes(), before);

    // Saving from the toolbar says the same and keeps the mark.
    notifier->messages.clear();
    form.actSave->trigger();
    // This way no question comes first, so the error is the single message.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.contains(file));
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" *")));
    document.SetModified(false);   // lets the form close without asking
}

TEST_F(ReportDesigner, DroppedFieldsBecomeNewMemosOrJoinTheMemoUnderThem)
{
    TfrmReportDesigner form(nullptr, document);
    form.show();
    form.select(QStringLiteral("MasterData"));
    form.addBand(int(TKLBandType::ReportSummary));
    // Adding a band selects it, and its name leads to the band object. It starts without objects,
    // so the count after the drop can be checked exactly.
    TKLBand *summary = document.Report().FindBand(form.selected());
    ASSERT_NE(summary, nullptr);
    // Drop positions are canvas coordinates, not band coordinates. The band's rectangle on the
    // canvas gives the offset for the drops below.
    const QRectF band = form.canvas->itemRect(summary->name);
    ASSERT_FALSE(band.isEmpty());
    form.dropText(KLReportFieldDropText(QStringLiteral("sqlquery"), QStringLiteral("kunde")),
                  band.topLeft() + QPointF(15.02 * cm, 0.21 * cm));
    // Fatal because the next line takes the last object of the list.
    ASSERT_EQ(summary->objects().size(), 1u);
    auto *memo = static_cast<TKLMemo *>(summary->objects().back().get());
    EXPECT_EQ(memo->text, QStringLiteral("[sqlquery.\"kunde\"]"));
    // The memo's position is relative to its band and on the grid: dropped at 15.02 and 0.21 cm,
    // it starts at 15.0 and 0.2.
    EXPECT_NEAR(memo->left, 15.0 * cm, 1e-6);
    EXPECT_NEAR(memo->top, 0.2 * cm, 1e-6);
    // A second drop onto it adds to its text.
    form.dropText(QStringLiteral("[sqlquery.\"nr\"]"), band.topLeft() + QPointF(15.5 * cm, 0.4 * cm));
    // The second drop at 15.5 and 0.4 cm falls inside the memo that starts at 15.0 and 0.2, so no
    // second object appears in the band.
    EXPECT_EQ(summary->objects().size(), 1u);
    EXPECT_EQ(memo->text, QStringLiteral("[sqlquery.\"kunde\"][sqlquery.\"nr\"]"));
    // Outside every band nothing happens.
    const qsizetype objects = document.Report().AllObjects().size();
    // A point far above and to the left of the canvas content, where there is no band to take the
    // memo.
    form.dropText(QStringLiteral("[x]"), QPointF(-500, -500));
    EXPECT_EQ(document.Report().AllObjects().size(), objects);
    // The data panel offers the data set's fields with their drop texts.
    const QList<QTreeWidgetItem *> fields = form.tvData->findItems(QStringLiteral("betrag"), Qt::MatchExactly | Qt::MatchRecursive);
    // The search covers the whole depth of the tree and must find the field once; its parent row
    // is the data set.
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(fields[0]->parent()->text(0), QStringLiteral("sqlquery"));
    document.SetModified(false);
}

TEST_F(ReportDesigner, ThePropertyGridEditsEachKindWithItsOwnEditorAndGeometryInCentimetres)
{
    TfrmReportDesigner form(nullptr, document);
    form.show();
    const QString memo = document.Report().AllObjects().front()->name;
    form.select(memo);
    // Finds the editor by the property name that the grid stores on the cell widget under
    // "klProperty". It searches again on every call, so a grid rebuilt after an edit does no harm,
    // and returns null when the property has no editor.
    auto editor = [&](const QString &property) -> QWidget * {
        for (int row = 0; row < form.grdProperties->rowCount(); ++row)
            if (QWidget *w = form.grdProperties->cellWidget(row, 1); w && w->property("klProperty").toString() == property)
                return w;
        return nullptr;
    };
    EXPECT_NE(qobject_cast<QCheckBox *>(editor(QStringLiteral("Visible"))), nullptr);
    EXPECT_NE(qobject_cast<QComboBox *>(editor(QStringLiteral("HAlign"))), nullptr);
    EXPECT_NE(qobject_cast<QLineEdit *>(editor(QStringLiteral("Text"))), nullptr);
    auto *left = qobject_cast<QDoubleSpinBox *>(editor(QStringLiteral("Left")));
    ASSERT_NE(left, nullptr);
    // The document holds pixels and the editor shows centimetres with two decimals, hence a
    // tolerance of half of the last decimal.
    EXPECT_NEAR(left->value(), document.Report().FindObject(memo)->left / cm, 0.005);

    left->setValue(1.23);
    // Setting the value in code does not emit this signal, which normally comes with Enter or when
    // the focus leaves, so the test emits it. The entry of 1.23 cm then lands on the grid at 1.2.
    Q_EMIT left->editingFinished();
    EXPECT_NEAR(document.Report().FindObject(memo)->left, 1.2 * cm, 1e-6);
    auto *halign = qobject_cast<QComboBox *>(editor(QStringLiteral("HAlign")));
    // Unlike the position, the choice takes effect at once, without a signal that ends the
    // editing.
    halign->setCurrentText(QStringLiteral("Right"));
    EXPECT_EQ(static_cast<TKLMemo *>(document.Report().FindObject(memo))->hAlign, TKLHAlign::Right);
    EXPECT_TRUE(document.Modified());
    document.SetModified(false);
}

namespace {

// The designer on the list template the program brings along, at the size it
// opens with, its data panel listing the functions of the report scripts.
struct ShippedTemplateDesigner {
    // Declared before the form, which holds on to this document: members are destroyed in reverse
    // order, so the form goes first.
    TKLReportDesignDocument shipped;
    std::unique_ptr<TfrmReportDesigner> form;
    ShippedTemplateDesigner()
    {
        // Has to come before the form is created, so that the functions are there when its data
        // panel is filled.
        KLRegisterReportFunctions();
        KLBuildShippedListTemplate(shipped.Report(), 0);
        form = std::make_unique<TfrmReportDesigner>(nullptr, shipped);
        form->show();
        // The tests measure widths and scroll ranges. These settle when the events of showing and
        // laying out have been handled; measured earlier, they would belong to an unfinished
        // layout.
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

// Every row of the tree, depth first.
QList<QTreeWidgetItem *> treeRows(const QTreeWidget *tree)
{
    QList<QTreeWidgetItem *> rows;
    // The iterator takes a non-const tree, hence the cast; the tree is merely read.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        rows << *it;
    return rows;
}

// The right edge of the row's text in the tree's content (scrolled to the left).
int textRight(const QTreeWidget *tree, const QTreeWidgetItem *item)
{
    // The row's rectangle is relative to the visible part and moves when the tree scrolls; adding
    // the scroll position undoes that. Scrolled by 30, a row at -10 with a text 100 wide ends at
    // -10 + 30 + 100 = 120.
    const QRect row = tree->visualItemRect(item);
    return row.left() + tree->horizontalScrollBar()->value() + tree->fontMetrics().horizontalAdvance(item->text(0));
}

} // namespace

// The object tree and the data panel show their names whole: the column is
// as wide as its widest text, and a pane narrower than that scrolls to it.
TEST(ReportDesignerPanes, TheObjectTreeAndTheDataPanelShowTheirNamesWhole)
{
    ShippedTemplateDesigner d;
    for (const QTreeWidget *tree : {d.form->tvObjects, d.form->tvData}) {
        const int column = tree->columnWidth(0);
        // The furthest point that scrolling can bring into view: with a viewport of 200 and a
        // scroll maximum of 60 it is 260.
        const int reachable = tree->viewport()->width() + tree->horizontalScrollBar()->maximum();
        // Collects the names instead of stopping at the first, so a failure lists the cut rows of
        // the tree.
        QStringList cut;
        for (const QTreeWidgetItem *item : treeRows(tree))
            if (const int right = textRight(tree, item); right > column || right > reachable)
                cut << item->text(0);
        EXPECT_EQ(cut, QStringList()) << "column " << column << ", reachable " << reachable;
    }
    // the objects' pane is wide enough for "memReportTitle (memo)" without scrolling
    const QTreeWidgetItem *title = d.form->tvObjects->findItems(QStringLiteral("memReportTitle"),
                                                                Qt::MatchStartsWith | Qt::MatchRecursive)
                                       .value(0);
    // value(0) gives null for an empty list, so a missing title row ends the test here.
    ASSERT_NE(title, nullptr);
    // Stricter than the loop above: here the text must end within the visible width, whatever
    // could be reached by scrolling.
    EXPECT_LE(textRight(d.form->tvObjects, title), d.form->tvObjects->viewport()->width());
    test::saveScreenshot(*d.form, QStringLiteral("reportdesigner_klbase"));
}

// At the size the designer opens with, the page is in view from edge to edge:
// the footer's right text, which fits its box, is not cut by the canvas.
TEST(ReportDesignerPanes, ThePageIsInViewFromEdgeToEdge)
{
    ShippedTemplateDesigner d;
    QGraphicsView *view = d.form->canvas->view();
    const QRect viewport = view->viewport()->rect();
    // In scene coordinates; it has to be mapped through the view's scale and scroll position
    // before it can be compared with the viewport.
    const QRectF footer = d.form->canvas->itemRect(QStringLiteral("footer"));
    ASSERT_FALSE(footer.isEmpty());
    EXPECT_TRUE(viewport.contains(view->mapFromScene(footer).boundingRect()))
        << "viewport " << viewport.width() << ", footer ends at " << view->mapFromScene(footer).boundingRect().right();
    // A maximum of 0 means there is nothing to scroll sideways, so the whole width of the scene
    // fits.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);

    // Casting before the null check is fine: a null pointer stays null through static_cast.
    const auto *right = static_cast<const TKLMemo *>(d.shipped.Report().FindObject(QStringLiteral("lbFooterRight")));
    ASSERT_NE(right, nullptr);
    QFont font(right->font.name);
    font.setPointSizeF(right->font.size);
    // Measures the text in the font and size the template names. If it were wider than its box,
    // the box would cut it even with the whole page in view.
    EXPECT_LE(QFontMetricsF(font).horizontalAdvance(right->text), right->width) << right->text.toStdString();
    // The box itself must end within the printable width; the small addend absorbs rounding of the
    // sum.
    EXPECT_LE(right->left + right->width, d.shipped.Report().pages().front()->PrintableSize().width() + 1e-6);
}
