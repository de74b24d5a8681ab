// The overview page on screen: the viewer shows the page with its links as
// anchors, loads nothing from outside and keeps its place; a click on a link
// opens the record through its dialog and builds the page again; a failing
// build leaves the page shown.

#include "../overviewrules/overview_dbfixture.h"

#include "invoicereminderedit.h"
#include "overviewmarkup.h"
#include "overviewview.h"
#include "projecteditpages.h"
#include "tasksfrom.h"

#include "kl_inputevents.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace kl::test {
namespace {

class OverviewPageUiDb : public OverviewDbTest {
protected:
    // The cursor rectangle (viewport coordinates) of the first anchor with the href.
    static QRect anchorRect(TKLOverviewViewer &viewer, const QString &href)
    {
        for (QTextBlock b = viewer.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.charFormat().anchorHref() == href) {
                    QTextCursor c(viewer.document());
                    c.setPosition(f.position() + f.length() / 2);
                    viewer.setTextCursor(c);
                    viewer.ensureCursorVisible();
                    return viewer.cursorRect(c);
                }
            }
        return {};
    }
};

TEST_F(OverviewPageUiDb, ViewerShowsAnchorsLoadsNothingAndKeepsItsPlace)
{
    TKLOverviewViewer viewer;
    viewer.resize(600, 200);
    viewer.show();
    QString body;
    for (int i = 0; i < 60; ++i)
        body += QStringLiteral("<table><tr>")
                + HtmlOverviewCell(QStringLiteral("Zeile %1").arg(i), QStringLiteral("todo"), ovKey(8, i), false,
                                   QString())
                + QStringLiteral("</tr></table>");
    viewer.SetPage(HtmlOverviewPage(body + QStringLiteral("<img src=\"file:///etc/hostname\">")));
    QApplication::processEvents();
    EXPECT_FALSE(anchorRect(viewer, QStringLiteral("todo;") + ovKey(8, 3)).isNull());
    EXPECT_FALSE(viewer.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname")))
                     .isValid());
    viewer.verticalScrollBar()->setValue(viewer.verticalScrollBar()->maximum() / 2);
    const int place = viewer.verticalScrollBar()->value();
    ASSERT_GT(place, 0);
    viewer.SetPage(viewer.Page());
    EXPECT_EQ(viewer.verticalScrollBar()->value(), place);
}

// Nothing is built without keys; a click on a task opens it and the page is
// built again; a "ctilog" link opens nothing and rebuilds; a failure keeps the page.
TEST_F(OverviewPageUiDb, LinksOpenRecordsAndRebuild)
{
    addTodo(1, kOvPlanung, kOvAnna, 60, 0);
    addCall(1, kOvKorn, kOvUmbau, kOvAnna);
    QStringList opened;
    const auto previous = KLShowTodoEditByNrHook().set([&](void *, const QString &todo, int) {
        opened << todo;
        return false;
    });
    {
        TKLOverviewPage page;
        page.resize(1000, 700);
        page.show();
        QApplication::processEvents();
        page.Viewer()->SetPage(QStringLiteral("<p>vorher</p>"));
        page.Build(QString(), QString());
        EXPECT_EQ(page.Viewer()->Page(), QStringLiteral("<p>vorher</p>"));

        page.Build(kOvKorn, QString());
        ASSERT_TRUE(page.Viewer()->Page().contains(QStringLiteral("Letzte Aufgaben (1)")));
        QStringList handled;
        QObject::connect(&page, &TKLOverviewPage::LinkHandled, [&](const QString &link) { handled << link; });
        const QString todoLink = QStringLiteral("todo;") + ovKey(8, 1);
        const QRect r = anchorRect(*page.Viewer(), todoLink);
        ASSERT_FALSE(r.isNull());
        mouseClick(page.Viewer()->viewport(), r.center());
        EXPECT_EQ(handled, QStringList{todoLink});
        EXPECT_EQ(opened, QStringList{ovKey(8, 1)});

        // the page is built again after the dialog: a change shows
        exec(QStringLiteral("update todo set text = 'Geändert' where todo_nr = ?"), {ovKey(8, 1)});
        const QRect call = anchorRect(*page.Viewer(), QStringLiteral("ctilog;") + ovKey(5, 1));
        ASSERT_FALSE(call.isNull());
        mouseClick(page.Viewer()->viewport(), call.center());
        EXPECT_EQ(handled.size(), 2);
        EXPECT_EQ(opened.size(), 1) << "a call opens nothing";
        EXPECT_TRUE(page.Viewer()->Page().contains(QStringLiteral("Geändert")));

        const QString shown = page.Viewer()->Page();
        exec(QStringLiteral("drop table invoices"));
        EXPECT_FALSE(page.Rebuild());
        EXPECT_EQ(page.Viewer()->Page(), shown);
        ASSERT_FALSE(notifier->messages.isEmpty());
        EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Datenbankfehler"));
    }
    KLShowTodoEditByNrHook().set(previous);
}

// The project dialog's tab "Übersicht" gets the page through its registry.
TEST_F(OverviewPageUiDb, ProjectDialogRegistry)
{
    KLRegisterOverviewPages();
    const TKLProjectEditOverviewBuilder *builder = KLProjectEditPageRegistry().Overview();
    ASSERT_NE(builder, nullptr);
    QWidget parent;
    QWidget *view = builder->Create(&parent);
    builder->Build(view, kOvKorn, kOvUmbau);
    auto *page = qobject_cast<TKLOverviewPage *>(view);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Viewer()->Page().contains(QStringLiteral("<h1>Projektdaten</h1>")));
    EXPECT_EQ(page->Config().project_nr, kOvUmbau);
    KLProjectEditPageRegistry().UnregisterOverview();
}

} // namespace
} // namespace kl::test
