// Help topics: the developer note without a help system, online pages handed to
// the desktop, compiled help through the viewer hook, and the link copied for a
// developer holding Ctrl.
#include "klhelp.h"

#include "kl_desktop.h"
#include "kl_testsupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace {

// A desktop whose Ctrl key the test holds; remembers what it was asked to do.
class FakeDesktop : public HeadlessDesktopHost {
public:
    // Answers both Ctrl queries below, so these tests do not tell Ctrl alone from Ctrl held with
    // other keys.
    bool ctrl = false;
    int fronts = 0;
    QStringList opened;
    bool isCtrlDown() const override { return ctrl; }
    bool isCtrlOnlyDown() const override { return ctrl; }
    // Records the address and reports success without opening anything. The tests read `opened` to
    // see which pages would have been shown.
    bool openUrl(const QString &url) override
    {
        opened << url;
        return true;
    }
    void bringToFront() override { ++fronts; }
};

// One recorded call of the viewer hook. The hook passes the mode before the topic, while here the
// topic stands before the mode, so the braces in SetUp list the values in this struct's order.
struct ViewerCall {
    QString helpFile, windowDefinition, topic;
    int mode = 0;
};

// Replaces four process-wide things for each test: the desktop, the notifier, the help viewer and
// the help system. The setters for the last two return the previous value, which is kept and put
// back in TearDown.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        desktop = std::make_shared<FakeDesktop>();
        scopedDesktop = std::make_unique<ScopedDesktopHost>(desktop);
        notifier = std::make_shared<test::RecordingNotifier>();
        scopedNotifier = std::make_unique<ScopedNotifier>(notifier);
        // The hook captures the fixture by `this`, so it must be uninstalled before the fixture is
        // destroyed. It reads viewerResult at the time of the call, so a test can change the
        // answer later without installing the hook again.
        savedViewer = SetHelpViewer([this](const QString &file, const QString &window, int mode, const QString &topic) {
            calls.append({file, window, topic, mode});
            return viewerResult;
        });
        // Starts each test without a help system, whatever was set before.
        savedHelp = KLSetHelpSystem(nullptr);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order.
        KLSetHelpSystem(savedHelp);
        SetHelpViewer(savedViewer);
        scopedNotifier.reset();
        scopedDesktop.reset();
    }

    // Builds the expected message by joining the parts instead of filling placeholders, so a topic
    // that itself contains "%1" stays as it is.
    static QString ctrlMessage(const QString &file, const QString &link)
    {
        return QStringLiteral("Hilfethema:") + QString(85, u' ') + QStringLiteral("\r\n\r\nCHM-Datei: ") + file
               + QStringLiteral("\r\n\r\nTopic: ") + link
               + QStringLiteral("\r\n\r\n(Link wurde in die Zwischenablage kopiert)");
    }

    std::shared_ptr<FakeDesktop> desktop;
    std::unique_ptr<ScopedDesktopHost> scopedDesktop;
    std::shared_ptr<test::RecordingNotifier> notifier;
    std::unique_ptr<ScopedNotifier> scopedNotifier;
    THelpViewer savedViewer;
    std::shared_ptr<TKLHelpSystem> savedHelp;
    QList<ViewerCall> calls;
    // Differs from the 0 and -1 that ShowHelpTopic returns elsewhere in these tests, so a 17 must
    // have come from the viewer.
    int viewerResult = 17;
};

// Without a help system the result is -1 and the user sees a note; neither the desktop nor the
// viewer is asked. The overload that takes just a topic looks up the process-wide help system and
// ends the same way.
TEST_F(HelpTest, WithoutHelpSystemShowsTheDeveloperNote)
{
    EXPECT_EQ(ShowHelpTopic(nullptr, QStringLiteral("selector_project.htm")), -1);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Hinweis für den Entwickler: Das Hilfesystem wurde noch nicht initialisiert."));
    EXPECT_TRUE(desktop->opened.isEmpty());
    EXPECT_TRUE(calls.isEmpty());

    // The process-wide help system is absent until the desktop sets one.
    EXPECT_EQ(KLHelpSystem(), nullptr);
    EXPECT_EQ(ShowHelpTopic(QStringLiteral("reminder_edit.htm")), -1);
    EXPECT_EQ(notifier->messages.size(), 2);
}

// Sets both a help file and a URL base to show that the URL base wins. The address is the base
// followed directly by the topic, so the base has to bring its own trailing slash.
TEST_F(HelpTest, UrlBaseOpensTheOnlinePage)
{
    TKLHelpSystem help;
    help.HelpFile = QStringLiteral("/opt/vantrel/vantrel.chm");
    help.URLBase = QStringLiteral("https://help.example.test/de/");
    EXPECT_EQ(ShowHelpTopic(&help, QStringLiteral("reminder_edit.htm")), 0);
    EXPECT_EQ(desktop->opened, QStringList{QStringLiteral("https://help.example.test/de/reminder_edit.htm")});
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(notifier->messages.isEmpty());
    // Without Ctrl nothing is copied, no message appears and no window is raised.
    EXPECT_TRUE(desktop->clipboardText().isEmpty());
    EXPECT_EQ(desktop->fronts, 0);

    // Not opened by the desktop: still 0.
    ScopedDesktopHost headless(std::make_shared<HeadlessDesktopHost>());
    // The nested desktop host is local to the test body, so it is gone before TearDown releases
    // the fixture's own host.
    EXPECT_EQ(ShowHelpTopic(&help, QStringLiteral("x.htm")), 0);
}

// Ctrl adds to the normal action and does not replace it: the link is copied, the application is
// brought to the front once, a message appears, and the page still opens.
TEST_F(HelpTest, CtrlCopiesTheUrlLink)
{
    desktop->ctrl = true;
    TKLHelpSystem help;
    help.HelpFile = QStringLiteral("/opt/vantrel/vantrel.chm");
    help.URLBase = QStringLiteral("https://help.example.test/de/");
    EXPECT_EQ(ShowHelpTopic(&help, QStringLiteral("selector_project.htm")), 0);
    const QString link = QStringLiteral("https://help.example.test/de/selector_project.htm");
    EXPECT_EQ(desktop->clipboardText(), link);
    EXPECT_EQ(desktop->opened, QStringList{link});
    EXPECT_EQ(desktop->fronts, 1);
    ASSERT_EQ(notifier->messages.size(), 1);
    // The message names the compiled help file even though the page opened was the online one.
    EXPECT_EQ(notifier->messages[0].text, ctrlMessage(help.HelpFile, link));
}

TEST_F(HelpTest, CompiledHelpGoesToTheViewer)
{
    auto help = std::make_shared<TKLHelpSystem>();
    help->HelpFile = QStringLiteral("/opt/vantrel/vantrel.chm");
    help->WindowDefinition = QStringLiteral("main");
    help->Mode = 15;
    // Stored as the process-wide help system so that the overload without a help argument finds
    // it; TearDown puts the earlier one back.
    KLSetHelpSystem(help);
    // With no URL base set, the topic goes to the viewer hook, and the hook's result is returned
    // unchanged.
    EXPECT_EQ(ShowHelpTopic(QStringLiteral("reminder_edit.htm")), 17);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].helpFile, help->HelpFile);
    EXPECT_EQ(calls[0].windowDefinition, QStringLiteral("main"));
    EXPECT_EQ(calls[0].mode, 15);
    EXPECT_EQ(calls[0].topic, QStringLiteral("reminder_edit.htm"));
    EXPECT_TRUE(desktop->opened.isEmpty());
    EXPECT_TRUE(notifier->messages.isEmpty());

    // Ctrl: the topic alone is the link.
    desktop->ctrl = true;
    viewerResult = 0;
    // The topic contains "%1" on purpose: it must reach the clipboard and the message literally
    // and not be filled in as a placeholder.
    EXPECT_EQ(ShowHelpTopic(help.get(), QStringLiteral("%1 topic.htm")), 0);
    EXPECT_EQ(desktop->clipboardText(), QStringLiteral("%1 topic.htm"));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, ctrlMessage(help->HelpFile, QStringLiteral("%1 topic.htm")));
}

TEST_F(HelpTest, DefaultViewerAnswersZero)
{
    // An empty function selects the built-in viewer, which answers 0 without a message and without
    // opening a page.
    SetHelpViewer({});
    TKLHelpSystem help;
    help.HelpFile = QStringLiteral("vantrel.chm");
    EXPECT_EQ(ShowHelpTopic(&help, QStringLiteral("reminder_edit.htm")), 0);
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(desktop->opened.isEmpty());
}

} // namespace
