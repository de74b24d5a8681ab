// The XML import's progress on the desktop: a real progress window with the
// run's caption, lines and record counter.
#include "kl_xmlprogress.h"

#include "kl_progress.h"
#include "kl_xmltable.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Installs the desktop's progress for the XML import, creates one through KLXMLCreateProgress and
// looks for its window among the application's visible top-level widgets. The window has to be
// there with its texts while the progress object lives, and gone after the inner block has
// destroyed it.
QWidget *windowTitled(const QString &title)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == title)
            return w;
    }
    return nullptr;
}

bool showsText(QWidget *window, const QString &text)
{
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // The whole text has to match, at any depth below the window.
        if (label->text() == text)
            return true;
    }
    return false;
}

} // namespace

TEST(XmlProgressWindow, ImportRunShowsItsWindowAndClosesIt)
{
    KLInstallXMLProgressWindow();
    {
        TKLXMLProgressOptions options;
        options.caption = QStringLiteral("XML-Import");
        options.icon = piImport;
        options.text = QStringLiteral("Lese XML-Datei");
        options.text2 = QStringLiteral("Datei: /tmp/a.xml");
        auto progress = KLXMLCreateProgress(options);
        ASSERT_NE(progress, nullptr);
        // A null cast shows that the installed factory did not hand out the recording class.
        EXPECT_EQ(dynamic_cast<TKLXMLRecordingProgress *>(progress.get()), nullptr);
        progress->SetSubVisible(true);
        progress->SetSubMax(4);
        progress->SetSubPosition(1);
        progress->SetSubText(QStringLiteral("Tabelle: CLIENTS (1/4)"));
        progress->ProcessMessages();
        QWidget *window = windowTitled(QStringLiteral("XML-Import"));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(showsText(window, QStringLiteral("Lese XML-Datei")));
        EXPECT_TRUE(showsText(window, QStringLiteral("Tabelle: CLIENTS (1/4)")));
        EXPECT_FALSE(progress->Canceled());
    }
    // Lets pending events run, so that a close still waiting in the queue takes effect before the
    // search.
    QApplication::processEvents();
    EXPECT_EQ(windowTitled(QStringLiteral("XML-Import")), nullptr);
    KLXMLSetProgressFactory({});
}
