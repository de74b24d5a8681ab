#include "kl_datalistview.h"

#include "kl_widgettest.h"

#include <QFile>
#include <QHeaderView>
#include "kl_inputevents.h"
#include "kl_pixelprobe.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// A list of three columns with rows (caption, two sub-items).
struct ListFixture {
    TqvListView list;
    ListFixture(std::initializer_list<std::array<const char *, 3>> rows)
    {
        list.setObjectName(QStringLiteral("lvTest"));
        list.setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Datum"), QStringLiteral("Ort")});
        int n = 0;
        for (const auto &r : rows) {
            TListviewDataItem *d = list.AddDataitem(QString::fromUtf8(r[0]), QStringLiteral("key%1").arg(n++), 0, -1);
            d->item->setText(1, QString::fromUtf8(r[1]));
            d->item->setText(2, QString::fromUtf8(r[2]));
        }
    }
    QStringList captions() const
    {
        QStringList c;
        for (int i = 0; i < list.RowCount(); ++i)
            c << list.GetDataitem(i)->Caption();
        return c;
    }
};

} // namespace

// The first click on a column sorts descending, the next ascending; a date column sorts by date.
TEST(TqvListView, ColumnClickSortsDescendingFirst)
{
    ListFixture f{{"a9c", "02.01.2024", "x"}, {"a10b", "01.02.2024", "y"}, {"a2", "15.01.2024", "z"}};
    int clicks = 0;
    QObject::connect(&f.list, &TqvListView::OnColumnClick, [&] { ++clicks; });
    f.list.ColumnClicked(0);
    EXPECT_EQ(f.captions(), (QStringList{"a10b", "a9c", "a2"}));
    EXPECT_EQ(f.list.ColumnDirection(0), sdDown);
    f.list.ColumnClicked(0);
    EXPECT_EQ(f.captions(), (QStringList{"a2", "a9c", "a10b"}));
    f.list.ColumnClicked(1);
    EXPECT_EQ(f.captions(), (QStringList{"a10b", "a2", "a9c"}));   // 01.02., 15.01., 02.01.
    EXPECT_EQ(clicks, 3);
    // A real click on the header goes the same way.
    const QRect section(f.list.header()->sectionViewportPosition(1), 0, f.list.header()->sectionSize(1),
                        f.list.header()->height());
    f.list.show();
    test::mouseClick(f.list.header()->viewport(), section.center());
    EXPECT_EQ(f.captions(), (QStringList{"a9c", "a2", "a10b"}));
}

// Equal natural texts ("abc", "abc1"): the image index decides.
TEST(TqvListView, ImageIndexDecidesEqualTexts)
{
    TqvListView list;
    list.setHeaderLabels({QStringLiteral("Name")});
    list.AddDataitem(QStringLiteral("abc1"), QStringLiteral("k1"), 0, 1);
    list.AddDataitem(QStringLiteral("abc"), QStringLiteral("k2"), 0, 4);
    list.Sort(0, sdDown, false, false);
    EXPECT_EQ(list.GetDataitem(0)->Caption(), QStringLiteral("abc"));
    list.Sort(0, sdUp, false, false);
    EXPECT_EQ(list.GetDataitem(0)->Caption(), QStringLiteral("abc1"));
}

// A click on an empty list still turns the direction and reports the click.
TEST(TqvListView, ColumnClickOnEmptyList)
{
    TqvListView list;
    list.setHeaderLabels({QStringLiteral("Name")});
    int clicks = 0;
    QObject::connect(&list, &TqvListView::OnColumnClick, [&] { ++clicks; });
    list.ColumnClicked(0);
    EXPECT_EQ(list.ColumnDirection(0), sdDown);
    EXPECT_EQ(clicks, 1);
}

// Finders go from the last row; guid1 counts only when given.
TEST(TqvListView, FindersAndSelection)
{
    TqvListView list;
    list.setHeaderLabels({QStringLiteral("Name")});
    TListviewDataItem *first = list.AddDataitem(QStringLiteral("Müller"), QStringLiteral("A"), 1, -1);
    first->guid1 = QStringLiteral("G1");
    TListviewDataItem *second = list.AddDataitem(QStringLiteral("Meier"), QStringLiteral("A"), 1, -1);
    TListviewDataItem *top = list.AddDataitem(QStringLiteral("Schmidt"), QStringLiteral("B"), 2, -1, true, 0);
    EXPECT_EQ(list.IndexOfDataitem(top), 0);
    EXPECT_EQ(list.FindDataitem(QStringLiteral("A")), second);
    EXPECT_EQ(list.FindDataitem(QStringLiteral("A"), QStringLiteral("G1")), first);
    EXPECT_EQ(list.FindDataitem(QString()), nullptr);
    EXPECT_EQ(list.FindDataitemByName(QStringLiteral("m*")), second);
    EXPECT_EQ(list.FindDataitemByName(QStringLiteral("?ül*")), first);
    EXPECT_EQ(list.FindDataitemByName(QString()), nullptr);
    EXPECT_EQ(list.FindItemByName(QStringLiteral("M*"), 0), first->item);
    EXPECT_EQ(list.FindItemByName(QStringLiteral("M*"), 2), second->item);

    list.SetSelectedGuid(QStringLiteral("A"));
    EXPECT_EQ(list.SelectedDataitem(), second);
    EXPECT_EQ(list.SelectedGuid(), QStringLiteral("A"));
    list.SetSelectedGuid(QStringLiteral("unbekannt"));
    EXPECT_EQ(list.SelectedDataitem(), nullptr);
    EXPECT_EQ(list.SelectedGuid(), QString());

    list.DeleteDataitem(second);
    EXPECT_EQ(list.RowCount(), 2);
    list.Delete(0);
    EXPECT_EQ(list.GetDataitem(0), first);
    list.Clear();
    EXPECT_EQ(list.RowCount(), 0);
}

// Check boxes through the data items; a click on a box fires OnToggle.
TEST(TqvListView, ChecksAndToggle)
{
    TqvListView list;
    list.setHeaderLabels({QStringLiteral("Modul")});
    list.SetCheckboxes(true);
    TListviewDataItem *a = list.AddDataitem(QStringLiteral("Zeiten"), QStringLiteral("A"), 0, -1);
    list.AddDataitem(QStringLiteral("Projekte"), QStringLiteral("B"), 0, -1);
    list.CheckAll();
    EXPECT_EQ(list.CheckCount(), 2);
    list.UncheckAll();
    EXPECT_EQ(list.CheckCount(), 0);
    a->SetChecked(true);
    EXPECT_TRUE(a->Checked());
    EXPECT_EQ(list.CheckCount(), 1);

    list.resize(300, 200);
    list.show();
    QApplication::processEvents();
    std::vector<QTreeWidgetItem *> toggles;
    QObject::connect(&list, &TqvListView::OnToggle, [&](TqvListView *, QTreeWidgetItem *row) { toggles.push_back(row); });
    list.SetSelectedDataitem(a);
    test::keyClick(list.viewport(), Qt::Key_Space);
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_EQ(toggles[0], a->item);
}

// assign copies everything but the hint.
TEST(TListviewDataItem, AssignCopiesAllButTheHint)
{
    TqvListView list;
    list.setHeaderLabels({QStringLiteral("Name")});
    TListviewDataItem *s = list.AddDataitem(QStringLiteral("Quelle"), QStringLiteral("K"), 7, 3);
    s->Hint = QStringLiteral("Hinweis");
    s->SetColor(0x0000FF);
    s->SetActive(false);
    s->string3 = QStringLiteral("s3");
    s->guid4 = QStringLiteral("g4");
    s->Integer2 = 42;
    s->Float1 = 1.5f;
    TListviewDataItem *d = list.AddDataitem(QStringLiteral("Ziel"), QString(), 0, -1);
    d->assign(*s);
    EXPECT_EQ(d->Caption(), QStringLiteral("Quelle"));
    EXPECT_EQ(d->item->text(0), QStringLiteral("Quelle"));
    EXPECT_EQ(d->ItemType, 7);
    EXPECT_EQ(d->guid_nr, QStringLiteral("K"));
    EXPECT_EQ(d->Imageindex(), 3);
    EXPECT_EQ(d->Color(), 0x0000FF);
    EXPECT_FALSE(d->Active());
    EXPECT_EQ(d->string3, QStringLiteral("s3"));
    EXPECT_EQ(d->guid4, QStringLiteral("g4"));
    EXPECT_EQ(d->Integer2, 42);
    EXPECT_FLOAT_EQ(d->Float1, 1.5f);
    EXPECT_TRUE(d->Hint.isEmpty());
}

// SaveToHTML("liste.txt") writes "liste.html": escaped UTF-8, "-" for an empty sub-item.
TEST(TqvListView, SaveToHtmlEscapesAndWritesUtf8)
{
    QTemporaryDir dir;
    ListFixture f{{"Müller & <Co>", "", "Köln"}};
    ASSERT_TRUE(f.list.SaveToHTML(dir.filePath(QStringLiteral("export/liste.txt"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("export/liste.txt"))));
    QFile file(dir.filePath(QStringLiteral("export/liste.html")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(text.contains(QStringLiteral("<title>HTML-Ansicht: lvTest</title>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<td>Müller &amp; &lt;Co&gt;</td>\r\n<td>-</td><td>Köln</td></tr>")));
}

// A folder that cannot be made (a file stands in its place, also for root): false.
TEST(TqvListView, SaveToHtmlIntoUnwritableFolderFails)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("belegt")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ListFixture f{{"A", "B", "C"}};
    EXPECT_FALSE(f.list.SaveToHTML(dir.filePath(QStringLiteral("belegt/liste.txt"))));
}

// Group headings carry their rows while the group view is on.
TEST(TqvListView, GroupView)
{
    TqvListView list;
    list.setHeaderLabels({QStringLiteral("Recht")});
    list.AddGroup(QStringLiteral("Zeiten"), 1);
    list.AddGroup(QStringLiteral("Projekte"), 2, Qt::AlignRight);
    EXPECT_EQ(list.GetGroupname(2), QStringLiteral("Projekte"));
    EXPECT_EQ(list.GetGroupname(9), QString());
    list.AddDataitem(QStringLiteral("Lesen"), QStringLiteral("A"), 0, -1)->SetGroupID(2);
    list.AddDataitem(QStringLiteral("Schreiben"), QStringLiteral("B"), 0, -1)->SetGroupID(1);
    EXPECT_FALSE(list.GroupViewEnabled());
    EXPECT_EQ(list.topLevelItemCount(), 2);
    list.SetGroupViewEnabled(true);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("Zeiten"));
    EXPECT_EQ(list.topLevelItem(0)->child(0)->text(0), QStringLiteral("Schreiben"));
    EXPECT_EQ(list.topLevelItem(1)->child(0)->text(0), QStringLiteral("Lesen"));
    EXPECT_EQ(list.GetDataitem(0)->Caption(), QStringLiteral("Lesen"));   // row order is kept
    list.RemoveGroup(1);
    EXPECT_EQ(list.GetGroupname(1), QString());
    list.RemoveAllGroups();
    EXPECT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("Lesen"));
}

// Dragging a column's edge reports begin, every width and end with the column's index.
TEST(TqvListView, ColumnResizeEvents)
{
    ListFixture f{{"A", "B", "C"}};
    f.list.resize(400, 200);
    f.list.show();
    QApplication::processEvents();
    std::vector<std::string> events;
    const auto record = [&](const char *kind) {
        return [&events, kind](TqvListView *, int column, int width) {
            events.push_back(std::string(kind) + " " + std::to_string(column) + " " + std::to_string(width));
        };
    };
    QObject::connect(&f.list, &TqvListView::OnBeginColumnResize, record("begin"));
    QObject::connect(&f.list, &TqvListView::OnColumnResize, record("size"));
    QObject::connect(&f.list, &TqvListView::OnEndColumnResize, record("end"));
    f.list.header()->resizeSection(0, 120);   // set by the program: no events
    EXPECT_TRUE(events.empty());
    QWidget *header = f.list.header()->viewport();
    const int edge = f.list.header()->sectionViewportPosition(0) + 120 - 1;
    const int y = f.list.header()->height() / 2;
    test::sendMouse(header, QEvent::MouseMove, QPoint(edge, y), Qt::NoButton, Qt::NoButton);
    test::sendMouse(header, QEvent::MouseButtonPress, QPoint(edge, y));
    test::sendMouse(header, QEvent::MouseMove, QPoint(edge + 30, y), Qt::NoButton, Qt::LeftButton);
    test::sendMouse(header, QEvent::MouseMove, QPoint(edge + 40, y), Qt::NoButton, Qt::LeftButton);
    test::sendMouse(header, QEvent::MouseButtonRelease, QPoint(edge + 40, y));
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "begin 0 150");
    EXPECT_EQ(events[1], "size 0 150");
    EXPECT_EQ(events.back(), "end 0 160");
}

// Colour, inactive state and font style show in the painted rows.
TEST(TqvListView, RowLooksPaint)
{
    TqvListView list;
    list.setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Ort")});
    list.resize(320, 140);
    list.AddDataitem(QStringLiteral("Normal"), QStringLiteral("A"), 0, -1)->item->setText(1, QStringLiteral("Bonn"));
    TListviewDataItem *red = list.AddDataitem(QStringLiteral("Rot und fett"), QStringLiteral("B"), 0, -1);
    red->SetColor(0x0000FF);
    red->SetFontStyle(TFontStyles{fsBold});
    list.AddDataitem(QStringLiteral("Inaktiv"), QStringLiteral("C"), 0, -1)->SetActive(false);
    list.show();
    QApplication::processEvents();
    const QImage image = list.viewport()->grab().toImage();
    const QRect rowRect = list.visualItemRect(red->item);
    EXPECT_TRUE(test::hasRedPixel(image, rowRect));
    test::saveScreenshot(list, QStringLiteral("datalistview"));
}
