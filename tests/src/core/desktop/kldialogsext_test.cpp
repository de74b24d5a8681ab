// The message dialogs and library message boxes as the user sees them:
// German buttons, the application title, remembered answers in the registry
// store, countdowns on the test clock, and bad input raised before showing.
#include "kl_clock.h"
#include "kl_controlstate.h"
#include "kl_desktop.h"
#include "kl_desktopnotifier.h"
#include "kl_dialogdriver.h"
#include "kl_dialogicons.h"
#include "kl_exceptions.h"
#include "kl_formplacement.h"
#include "kl_hintwindow.h"
#include "kl_registry.h"
#include "kl_widgettest.h"
#include "kl_qstringprint.h"
#include "kldialogsext.h"

#include <QCheckBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::DialogDriver;

namespace {

const QString kGuid = QStringLiteral("{6F1C2B3A-8D4E-4F60-9A7B-1C2D3E4F5A6B}");

class ShiftHost : public HeadlessDesktopHost {
public:
    bool shift = false;
    bool isShiftDown() const override { return shift; }
};

class MessageDialogs : public ::testing::Test {
protected:
    std::shared_ptr<MemoryRegistryStore> store = std::make_shared<MemoryRegistryStore>();
    ScopedRegistryStore scopedStore{store};
    std::shared_ptr<ShiftHost> host = std::make_shared<ShiftHost>();
    ScopedDesktopHost scopedHost{host};

    std::optional<TRegValue> remembered(const QString &section) const
    {
        return store->readValue(HKEY_CURRENT_USER, AppRegistryKey(section), kGuid);
    }
};

QStringList captionsOf(const TAdvMessageForm &form)
{
    QStringList list;
    for (QAbstractButton *b : form.customButtons())
        list.append(b->text());
    return list;
}

} // namespace

TEST_F(MessageDialogs, AskYesNoCancelShowsGermanButtonsAndAnswersByButton)
{
    const struct {
        int button;   // -1: Escape
        int expected;
    } cases[] = {{0, 6}, {1, 7}, {2, 2}, {-1, -1}};
    for (const auto &c : cases) {
        DialogDriver driver([&](TAdvMessageForm &form) {
            EXPECT_EQ(captionsOf(form),
                      (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("&Abbrechen")}));
            EXPECT_EQ(form.windowTitle(), KLApplicationTitle());
            auto *instr = form.findChild<QLabel *>(QStringLiteral("Instr"));
            ASSERT_TRUE(instr);
            EXPECT_EQ(instr->text(), QStringLiteral("Frage"));
            if (c.button < 0)
                QApplication::postEvent(&form, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            else
                form.customButtons()[c.button]->click();
        });
        EXPECT_EQ(AskYesNoCancel(nullptr, QStringLiteral("Projekt schließen?")), c.expected) << c.button;
        EXPECT_EQ(driver.calls(), 1);
    }
}

TEST_F(MessageDialogs, RememberedYesSkipsTheDialogUntilShiftIsHeld)
{
    {
        DialogDriver driver([](TAdvMessageForm &form) {
            form.verificationCheck()->setChecked(true);
            kl::test::saveScreenshot(form, QStringLiteral("askyesno_remembered"));
            EXPECT_TRUE(form.customButtons()[0]->isEnabled());
            EXPECT_FALSE(form.customButtons()[1]->isEnabled());   // No cannot be kept by kind 1
            form.customButtons()[0]->click();
        });
        EXPECT_TRUE(AskYesNo(nullptr, QStringLiteral("Weiter?"), {}, kGuid, 1));
        EXPECT_EQ(driver.calls(), 1);
    }
    ASSERT_TRUE(remembered(QStringLiteral("DontShowGUIDS")));
    EXPECT_EQ(remembered(QStringLiteral("DontShowGUIDS"))->dword, 1u);
    EXPECT_EQ(remembered(QStringLiteral("DontShowButtons"))->dword, 100u);
    {
        DialogDriver driver([](TAdvMessageForm &form) { form.reject(); });
        EXPECT_TRUE(AskYesNo(nullptr, QStringLiteral("Weiter?"), {}, kGuid, 1));
        EXPECT_EQ(driver.calls(), 0);
    }
    host->shift = true;
    {
        DialogDriver driver([](TAdvMessageForm &form) {
            EXPECT_FALSE(form.verificationCheck()->isChecked());
            form.customButtons()[1]->click();   // No with the box unticked
        });
        EXPECT_FALSE(AskYesNo(nullptr, QStringLiteral("Weiter?"), {}, kGuid, 1));
        EXPECT_EQ(driver.calls(), 1);
    }
    EXPECT_EQ(remembered(QStringLiteral("DontShowGUIDS"))->dword, 0u);
    EXPECT_EQ(remembered(QStringLiteral("DontShowButtons"))->dword, 100u);
}

TEST_F(MessageDialogs, EscapeNeverChangesTheMemory)
{
    DialogDriver driver([](TAdvMessageForm &form) {
        form.verificationCheck()->setChecked(true);
        form.reject();
    });
    EXPECT_FALSE(AskYesNo(nullptr, QStringLiteral("Weiter?"), {}, kGuid, 0));
    EXPECT_FALSE(remembered(QStringLiteral("DontShowGUIDS")));
    EXPECT_FALSE(remembered(QStringLiteral("DontShowButtons")));
}

TEST_F(MessageDialogs, AskYesNoDialogKeepsTheStandardId)
{
    DialogDriver driver([](TAdvMessageForm &form) {
        EXPECT_TRUE(form.customButtons().isEmpty());
        ASSERT_EQ(form.commonButtons().size(), 2);
        form.verificationCheck()->setChecked(true);
        EXPECT_FALSE(form.commonButtons()[1]->isEnabled());
        form.commonButtons()[0]->click();
    });
    EXPECT_TRUE(AskYesNoDialog(nullptr, QStringLiteral("Datei überschreiben?"), {}, kGuid, 1));
    EXPECT_EQ(remembered(QStringLiteral("DontShowButtons"))->dword, 6u);
    EXPECT_EQ(remembered(QStringLiteral("DontShowGUIDS"))->dword, 1u);
}

TEST_F(MessageDialogs, LibraryBoxContentEndsWithLineBreaks)
{
    for (const QString &instruction : {QString(), QStringLiteral("Hinweis")}) {
        QString content;
        DialogDriver driver([&](TAdvMessageForm &form) {
            content = form.shownContent();
            form.reject();
        });
        EXPECT_EQ(MessageDialogExecute(QStringLiteral("Text"), instruction, tiInformation, {cbOK, cbCancel}, {}, 0,
                                       {}, nullptr, 0, 0, 0),
                  2);
        EXPECT_EQ(content, instruction.isEmpty() ? QStringLiteral("Text\n") : QStringLiteral("Text\n\n"));
    }
}

TEST_F(MessageDialogs, CountdownTitlesRunDownAndAnswerYes)
{
    auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC));
    ScopedClock scopedClock(clock);
    QStringList titles;
    DialogDriver driver([&](TAdvMessageForm &form) {
        for (int i = 0; i <= 5 && form.isVisible(); ++i) {
            form.tick();
            titles.append(form.windowTitle());
            clock->advanceMSecs(1000);
        }
    });
    EXPECT_TRUE(AskYesNo(nullptr, QStringLiteral("Sitzung verlängern?"), {}, {}, 0, {}, 5));
    const QString title = KLApplicationTitle();
    EXPECT_EQ(titles, (QStringList{title + QStringLiteral(" (00:05)"), title + QStringLiteral(" (00:04)"),
                                   title + QStringLiteral(" (00:03)"), title + QStringLiteral(" (00:02)"),
                                   title + QStringLiteral(" (00:01)"), title + QStringLiteral(" (00:00)")}));
}

TEST_F(MessageDialogs, CountdownForNoPressesNo)
{
    auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC));
    ScopedClock scopedClock(clock);
    DialogDriver driver([&](TAdvMessageForm &form) {
        clock->advanceMSecs(2000);
        form.tick();
    });
    EXPECT_EQ(TaskDialogMessage(QStringLiteral("Abbrechen?"), {}, QStringLiteral("icoQuestion"),
                                {cbYes, cbNo, cbCancel}, {}, 0, nullptr, 2, 7, 0),
              7);
}

TEST_F(MessageDialogs, BadInputRaisesBeforeShowing)
{
    DialogDriver driver([](TAdvMessageForm &form) { form.reject(); });
    EXPECT_THROW(AskYesNo(nullptr, QStringLiteral("x"), {}, {}, 0, {}, 3600), EConvertError);
    EXPECT_EQ(driver.calls(), 0);
}

// A question whose picture is missing is still asked, with the standard
// question icon; its answer counts.
TEST_F(MessageDialogs, AnUnknownPictureNameAsksWithTheStandardIcon)
{
    const auto standardIcon = [](TAdvMessageForm &form) {
        auto *image = form.findChild<QLabel *>(QStringLiteral("Image"));
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->isVisible());
        const QSize size = image->pixmap().size();
        ASSERT_FALSE(size.isEmpty());
        EXPECT_EQ(image->pixmap().toImage(),
                  QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(size).toImage());
    };
    {
        DialogDriver driver([&](TAdvMessageForm &form) {
            standardIcon(form);
            form.customButtons()[0]->click();
        });
        EXPECT_TRUE(AskYesNo(nullptr, QStringLiteral("x"), {}, {}, 0, QStringLiteral("icoGibtEsNicht")));
        EXPECT_EQ(driver.calls(), 1);
    }
    {
        DialogDriver driver([&](TAdvMessageForm &form) {
            standardIcon(form);
            form.reject();
        });
        EXPECT_NO_THROW(MessageDialogRes(QStringLiteral("x"), {}, QStringLiteral("icoGibtEsNicht"), {cbOK}, {}, 0,
                                         nullptr, 0, 0, 0));
        EXPECT_EQ(driver.calls(), 1);
    }
}

TEST_F(MessageDialogs, SaveChangesOffersThreeCommandLinks)
{
    DialogDriver driver([](TAdvMessageForm &form) {
        EXPECT_EQ(captionsOf(form), (QStringList{QStringLiteral("&Speichern"), QStringLiteral("Zurück"),
                                                 QStringLiteral("&Nicht speichern")}));
        form.customButtons()[2]->click();
    });
    EXPECT_EQ(AskSaveChanges(), 2);
}

TEST_F(MessageDialogs, ClosingFromOutsideAnswersMinusOne)
{
    DialogDriver driver([](TAdvMessageForm &) { CloseMessageDialogs(qvftStandard); });
    EXPECT_EQ(AskYesNoCancel(nullptr, QStringLiteral("Anruf annehmen?")), -1);
}

TEST_F(MessageDialogs, DesktopNotifierShowsAndRemembers)
{
    DesktopNotifier notifier;
    TNotification message;
    message.caption = QStringLiteral("Import");
    message.text = QStringLiteral("Doppelte Kunden überspringen?");
    message.type = TMsgDlgType::mtConfirmation;
    message.buttons = {mrYes, mrNo};
    message.defaultResult = mrYes;
    message.dontAskAgainKey = kGuid;
    {
        DialogDriver driver([](TAdvMessageForm &form) {
            EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Instr"))->text(), QStringLiteral("Import"));
            form.verificationCheck()->setChecked(true);
            form.commonButtons()[1]->click();
        });
        EXPECT_EQ(notifier.notify(message), int(mrNo));
    }
    {
        DialogDriver driver([](TAdvMessageForm &form) { form.reject(); });
        EXPECT_EQ(notifier.notify(message), int(mrNo));
        EXPECT_EQ(driver.calls(), 0);
    }
    message.dontAskAgainKey.clear();
    message.buttons = {mrOk, 100};
    message.buttonCaptions = {QStringLiteral("Protokoll zeigen")};
    DialogDriver driver([](TAdvMessageForm &form) {
        EXPECT_EQ(captionsOf(form), (QStringList{QStringLiteral("&Ok"), QStringLiteral("Protokoll zeigen")}));
        form.customButtons()[1]->click();
    });
    EXPECT_EQ(notifier.notify(message), 100);
}

TEST_F(MessageDialogs, InstalledDesktopNotifierAnswersLibraryQuestions)
{
    ScopedNotifier keep(nullptr);
    InstallDesktopNotifier();
    DialogDriver driver([](TAdvMessageForm &form) {
        EXPECT_EQ(form.shownContent(), QStringLiteral("Datei fehlt\n\n"));
        EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Instr"))->text(), QStringLiteral("Fehler"));
        form.commonButtons().first()->click();
    });
    ShowErrorBox(QStringLiteral("Datei fehlt"));
    EXPECT_EQ(driver.calls(), 1);
}

// Without an owner the visible main form owns the message, a side-panel form
// never does, and the note shown before the message is hidden.
TEST_F(MessageDialogs, TheMainFormOwnsAMessageAndTheNoteGoes)
{
    QWidget mainForm;
    mainForm.resize(400, 300);
    QWidget sidePanel;
    KLSetFormClassName(&sidePanel, QStringLiteral("TFrmTimepanel"));
    ASSERT_TRUE(IsSidePanelForm(&sidePanel));
    sidePanel.show();
    QPointer<TqvHintwindow> note =
        ShowHintwindowAt(10, 10, QStringLiteral("Hinweis"), 0, hsNone, -1, nullptr, QColor(), nullptr, -1, true);
    ASSERT_TRUE(note && note->isVisible());

    const struct {
        const char *name;
        QWidget *mainForm;
        QWidget *expectedOwner;
    } cases[] = {{"main form shown", &mainForm, &mainForm}, {"only a side panel", nullptr, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KLSetMainForm(c.mainForm);
        if (c.mainForm)
            c.mainForm->show();
        sidePanel.activateWindow();
        QWidget *owner = &sidePanel;   // anything but the expected owner
        bool noteVisible = true;
        DialogDriver driver([&](TAdvMessageForm &form) {
            owner = form.parentWidget();
            noteVisible = note && note->isVisible();
            ASSERT_FALSE(form.customButtons().isEmpty());
            form.customButtons().first()->click();
        });
        ShowErrorMessage(QStringLiteral("Datei fehlt"), QString(), QString());
        EXPECT_EQ(driver.calls(), 1);
        EXPECT_EQ(owner, c.expectedOwner);
        EXPECT_FALSE(noteVisible);
        mainForm.hide();
    }
    KLSetMainForm(nullptr);
    ReleaseAllHintwindows();
}

TEST_F(MessageDialogs, LibraryBoxesOpenOnTheMonitorOfTheirOwnerElseInTheWorkArea)
{
    // Two monitors; the main form stands on the right one.
    const TKLMonitor left{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 96};
    const TKLMonitor right{QRect(1920, 0, 1920, 1080), QRect(1920, 0, 1920, 1040), 96};
    ScopedKLScreen screen(std::make_shared<TKLMonitorScreen>(QList<TKLMonitor>{left, right}));
    QWidget mainForm;
    mainForm.setGeometry(2500, 100, 400, 300);

    const struct {
        const char *name;
        bool mainFormShown;
        QRect expectedArea;
    } cases[] = {{"visible owner: the middle of its monitor's work area", true, right.workArea},
                 {"no owner: the middle of the work area", false, left.workArea}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KLSetMainForm(c.mainFormShown ? &mainForm : nullptr);
        if (c.mainFormShown)
            mainForm.show();
        QRect placed;
        DialogDriver driver([&](TAdvMessageForm &form) {
            placed = form.frameGeometry();
            form.commonButtons().first()->click();
        });
        AskYesNoDialog(nullptr, QStringLiteral("Datei überschreiben?"));
        EXPECT_EQ(driver.calls(), 1);
        ASSERT_FALSE(placed.isEmpty());
        EXPECT_EQ(placed.left(), c.expectedArea.left() + (c.expectedArea.width() - placed.width()) / 2);
        EXPECT_EQ(placed.top(), c.expectedArea.top() + (c.expectedArea.height() - placed.height()) / 2);
        mainForm.hide();
    }
    KLSetMainForm(nullptr);
}

TEST_F(MessageDialogs, LibraryBoxesWriteInTheFontOfTheProgramForms)
{
    QWidget mainForm;
    mainForm.setFont(QFont(QStringLiteral("DejaVu Serif"), 12));
    mainForm.resize(400, 300);
    QWidget activeForm;
    activeForm.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    activeForm.resize(300, 200);

    const struct {
        const char *name;
        QWidget *mainForm;
        const char *family;
        int points;
    } cases[] = {{"main and active form: the main form wins", &mainForm, "DejaVu Serif", 12},
                 {"only the active form", nullptr, "DejaVu Sans Mono", 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KLSetMainForm(c.mainForm);
        if (c.mainForm)
            c.mainForm->show();
        activeForm.show();
        QApplication::setActiveWindow(&activeForm);
        QFont shown, content;
        DialogDriver driver([&](TAdvMessageForm &form) {
            shown = form.font();
            content = form.contentDocument().defaultFont();
            form.commonButtons().first()->click();
        });
        AskYesNoDialog(nullptr, QStringLiteral("Datei überschreiben?"));
        EXPECT_EQ(driver.calls(), 1);
        EXPECT_EQ(shown.family(), QString::fromLatin1(c.family));
        EXPECT_EQ(shown.pointSize(), c.points);
        EXPECT_EQ(content.family(), QString::fromLatin1(c.family)) << "the text is laid out in it";
        mainForm.hide();
    }

    // The message dialogs keep their own font.
    KLSetMainForm(&mainForm);
    mainForm.show();
    QFont shown;
    DialogDriver driver([&](TAdvMessageForm &form) {
        shown = form.font();
        form.customButtons().first()->click();
    });
    AskYesNo(nullptr, QStringLiteral("Datei überschreiben?"), {}, {}, 0);
    EXPECT_EQ(shown.family(), QApplication::font().family());
    EXPECT_EQ(shown.pixelSize(), 13);
    KLSetMainForm(nullptr);
}

TEST_F(MessageDialogs, StayOnTopWindowsStepBackWhileAMessageShows)
{
    QWidget mainForm(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    mainForm.resize(400, 300);
    mainForm.show();
    KLSetMainForm(&mainForm);
    QWidget panel(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    panel.resize(200, 300);
    panel.show();
    QWidget hiddenPanel(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    const auto onTop = [](const QWidget &w) { return bool(w.windowFlags() & Qt::WindowStaysOnTopHint); };

    bool panelOnTop = true, panelVisible = false, mainOnTop = false, formOnTop = false;
    DialogDriver driver([&](TAdvMessageForm &form) {
        panelOnTop = onTop(panel);
        panelVisible = panel.isVisible();
        mainOnTop = onTop(mainForm);
        formOnTop = onTop(form);
        form.customButtons().first()->click();
    });
    EXPECT_TRUE(AskYesNo(nullptr, QStringLiteral("Weiter?"), {}, {}, 0));
    EXPECT_EQ(driver.calls(), 1);
    EXPECT_FALSE(panelOnTop) << "the panel steps back while the message shows";
    EXPECT_TRUE(panelVisible);
    EXPECT_TRUE(mainOnTop) << "the main form keeps its place";
    EXPECT_TRUE(formOnTop) << "the message over a stay-on-top owner stays on top itself";
    EXPECT_TRUE(onTop(panel)) << "and takes it back afterwards";
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(onTop(hiddenPanel)) << "a hidden window is left alone";
    EXPECT_FALSE(hiddenPanel.isVisible());

    // Nested calls: the flags come back with the last restore only; an extra restore does nothing.
    KLNormalizeTopMosts();
    KLNormalizeTopMosts();
    KLRestoreTopMosts();
    EXPECT_FALSE(onTop(panel));
    KLRestoreTopMosts();
    EXPECT_TRUE(onTop(panel));
    KLRestoreTopMosts();
    EXPECT_TRUE(onTop(panel));
    KLSetMainForm(nullptr);
}
