// The pure rules of the task dialog and the message dialogs: button choice,
// button lookup, results, text splitting, remember kinds and countdown texts.
#include "kl_buttonchoicecases.h"
#include "kl_desktopnotifier.h"
#include "kl_exceptions.h"
#include "kldialogsext.h"
#include "kl_qstringprint.h"
#include "qvtaskdialog.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

QString name(int button)
{
    return button < 0 ? QStringLiteral("-") : CommonButtonName(TCommonButton(button));
}

} // namespace

TEST(TaskDialogRules, DefaultAndCancelButtonFollowTheTable)
{
    for (const auto &c : kl::test::buttonChoiceCases()) {
        const TCommonButtonChoice choice = ChooseCommonButtons(c.buttons, c.defaultButton);
        EXPECT_EQ(name(choice.defaultButton), QString::fromLatin1(c.expectedDefault)) << c.defaultButton;
        EXPECT_EQ(name(choice.cancelButton), QString::fromLatin1(c.expectedCancel)) << c.defaultButton;
    }
}

TEST(TaskDialogRules, CommonButtonsReturnTheirResultsAndCloseReturnsThree)
{
    const int expected[] = {1, 6, 7, 2, 4, 3};
    for (int b = cbOK; b <= cbClose; ++b)
        EXPECT_EQ(EmulationButtonResult(TCommonButton(b)), expected[b]) << b;
    EXPECT_EQ(CommonButtonCaption(cbClose), QStringLiteral("S&chließen"));
}

TEST(TaskDialogRules, ButtonsAreFoundByPosition)
{
    const struct {
        int id, common, custom;
        TButtonRef::Kind kind;
        int index;
    } cases[] = {
        {1, 2, 0, TButtonRef::Common, 0},   {0, 2, 0, TButtonRef::Common, 0},   {-1, 2, 0, TButtonRef::Common, 0},
        {2, 2, 0, TButtonRef::Common, 1},   {3, 2, 0, TButtonRef::None, -1},    {1, 0, 2, TButtonRef::Custom, 0},
        {2, 0, 2, TButtonRef::Custom, 0},   {101, 0, 2, TButtonRef::Custom, 1}, {102, 0, 2, TButtonRef::None, -1},
        {6, 3, 0, TButtonRef::None, -1},    {0, 0, 0, TButtonRef::None, -1},
    };
    for (const auto &c : cases) {
        const TButtonRef r = FindButtonByPosition(c.id, c.common, c.custom);
        EXPECT_EQ(r.kind, c.kind) << c.id << "/" << c.common << "/" << c.custom;
        EXPECT_EQ(r.index, c.index) << c.id << "/" << c.common << "/" << c.custom;
    }
}

TEST(TaskDialogRules, ContentLineBreaksKeepPaths)
{
    EXPECT_EQ(EmulationContentText(QStringLiteral("Zeile 1\\nZeile 2"), false), QStringLiteral("Zeile 1\rZeile 2"));
    EXPECT_EQ(EmulationContentText(QStringLiteral("Datei C:\\neu.txt"), false), QStringLiteral("Datei C:\\neu.txt"));
    EXPECT_EQ(EmulationContentText(QStringLiteral("a\\nb\nc"), true), QStringLiteral("a<br>b<br>c"));
    EXPECT_EQ(EmulationExpandedText(QStringLiteral("C:\\neu"), false), QStringLiteral("C:\reu"));
    EXPECT_EQ(TaskDialogLineBreaks(QStringLiteral("a\\nb")), QStringLiteral("a\nb"));
    EXPECT_EQ(TaskDialogLineBreaks(QStringLiteral("a\\\\nb\\n")), QStringLiteral("a\\nb\\n"));
}

TEST(TaskDialogRules, CommandLinkCaptionsSplitLikeTheContent)
{
    EXPECT_EQ(SplitCommandLinkCaption(QStringLiteral("Zeile 1\\n Zeile 2 "), true),
              (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")}));
    EXPECT_EQ(SplitCommandLinkCaption(QStringLiteral("Datei C:\\neu.txt"), true),
              QStringList{QStringLiteral("Datei C:\\neu.txt")});
    EXPECT_EQ(SplitCommandLinkCaption(QStringLiteral("Kopf\rC:\\neu"), true),
              (QStringList{QStringLiteral("Kopf"), QStringLiteral("C:\\neu")}));
    EXPECT_EQ(SplitCommandLinkCaption(QStringLiteral("Zeile 1\\nZeile 2"), false),
              QStringList{QStringLiteral("Zeile 1\\nZeile 2")});
}

TEST(TaskDialogRules, BarSplitsCaptionAndHint)
{
    const TCaptionHint withHint = SplitButtonCaption(QStringLiteral("&Senden|Schickt die Mail"));
    EXPECT_EQ(withHint.caption, QStringLiteral("&Senden"));
    EXPECT_EQ(withHint.hint, QStringLiteral("Schickt die Mail"));
    EXPECT_TRUE(withHint.hasHint);
    EXPECT_FALSE(SplitButtonCaption(QStringLiteral("OK")).hasHint);
    EXPECT_TRUE(IsOpenableLink(QStringLiteral("https://example.org")));
    EXPECT_TRUE(IsOpenableLink(QStringLiteral("mailto:a@b.de")));
    EXPECT_FALSE(IsOpenableLink(QStringLiteral("kunde:4711")));
}

TEST(MessageDialogRules, RememberKindsKeepTheirAnswers)
{
    const int answers[] = {1, 2, 6, 7, 100, 101, 102};
    const struct {
        int kind;
        std::vector<int> kept;
    } cases[] = {
        {0, {1, 2, 6, 7, 100, 101, 102}}, {3, {1, 2, 6, 7, 100, 101, 102}}, {1, {1, 6, 100}}, {2, {2, 7, 101}},
        {4, {100}}, {5, {101}}, {6, {102}}, {7, {}}, {-1, {}},
    };
    for (const auto &c : cases)
        for (int a : answers)
            EXPECT_EQ(RememberKindKeeps(c.kind, a), std::find(c.kept.begin(), c.kept.end(), a) != c.kept.end())
                << "kind " << c.kind << " answer " << a;
    EXPECT_EQ(RememberKindDisabledButtons(1, true), (QList<int>{101, 102}));
    EXPECT_EQ(RememberKindDisabledButtons(2, true), (QList<int>{100, 102}));
    EXPECT_EQ(RememberKindDisabledButtons(5, false), (QList<int>{1, 3}));
    EXPECT_EQ(RememberKindDisabledButtons(6, true), (QList<int>{100, 101}));
    EXPECT_TRUE(RememberKindDisabledButtons(0, true).isEmpty());
    EXPECT_TRUE(RememberKindDisabledButtons(3, false).isEmpty());
}

TEST(MessageDialogRules, CountdownTextAndItsLimit)
{
    const TDateTime now = EncodeDateTime(2026, 3, 1, 10, 0, 0);
    const TDateTime end = CountdownEnd(now, 5);
    EXPECT_EQ(CountdownTitle(QStringLiteral("Vantrel"), TDateTime(end.days() - now.days())),
              QStringLiteral("Vantrel (00:05)"));
    EXPECT_EQ(CountdownText(TDateTime(CountdownEnd(now, 3599).days() - now.days())), QStringLiteral("59:59"));
    EXPECT_EQ(CountdownText(TDateTime(0)), QStringLiteral("00:00"));
    EXPECT_THROW(CountdownEnd(now, 3600), EConvertError);
}

TEST(MessageDialogRules, CountdownPressesTheButtonAskedFor)
{
    const QList<int> yesNoCancel{6, 7, 2};
    const QList<int> okCancel{1, 2};
    const struct {
        int timeoutButton;
        QList<int> meanings;
        bool custom;
        int expected;
    } cases[] = {
        {6, yesNoCancel, true, 1},  {1, okCancel, true, 1},   {0, okCancel, true, 1},    {7, yesNoCancel, true, 101},
        {2, yesNoCancel, true, 102}, {-7, yesNoCancel, true, 101}, {2, okCancel, false, 2}, {7, {}, true, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountdownClickId(c.timeoutButton, c.meanings, c.custom), c.expected) << c.timeoutButton;
}

TEST(MessageDialogRules, StandardButtonsBecomeGermanCaptionsAndAnswersMapBack)
{
    QList<int> meanings;
    EXPECT_EQ(CommonButtonsAsCaptions({cbCancel, cbNo, cbYes}, &meanings),
              (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("&Abbrechen")}));
    EXPECT_EQ(meanings, (QList<int>{6, 7, 2}));
    const struct {
        TCommonButtons buttons;
        int position, expected;
    } cases[] = {
        {{cbYes, cbNo, cbCancel}, 0, 6}, {{cbYes, cbNo, cbCancel}, 1, 7}, {{cbYes, cbNo, cbCancel}, 2, 2},
        {{cbYes, cbNo, cbCancel}, -1, -1}, {{cbOK, cbCancel}, 0, 1},      {{cbOK, cbCancel}, 1, 2},
        {{cbYes, cbNo, cbRetry}, 2, 4},  {{cbYes, cbNo, cbClose}, 2, 8},  {{cbOK}, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CommonButtonsAnswer(c.buttons, c.position), c.expected) << c.position;
    EXPECT_EQ(TaskDialogResultPosition(2, false), -1);
    EXPECT_EQ(TaskDialogResultPosition(101, false), 1);
    EXPECT_EQ(TaskDialogResultPosition(100, true), -1);
}

TEST(MessageDialogRules, DriverErrorGetsTheExplanationOnce)
{
    const QString error = QStringLiteral("-340. Driver ID is not defined.");
    const QString text = AppendDriverExplanation(error + u' ' + error);
    EXPECT_TRUE(text.startsWith(error + u' ' + error + QStringLiteral("\r\rDie Verbindung zur Datenbank")));
    EXPECT_EQ(text.count(QStringLiteral("Die Verbindung zur Datenbank")), 1);
    EXPECT_TRUE(text.endsWith(QStringLiteral("in deren Whitelist auf.")));
    EXPECT_EQ(AppendDriverExplanation(QStringLiteral("Alles gut")), QStringLiteral("Alles gut"));
}

TEST(DesktopNotifierRules, ButtonsAnswersIconsAndHeadings)
{
    const TNotificationButtons yesNo = NotificationButtons({mrYes, mrNo});
    EXPECT_TRUE(yesNo.allStandard);
    EXPECT_TRUE(yesNo.common.contains(cbYes) && yesNo.common.contains(cbNo));
    EXPECT_FALSE(NotificationButtons({mrOk, 100}).allStandard);
    EXPECT_FALSE(NotificationButtons({mrAbort}).allStandard);
    EXPECT_EQ(NotificationAnswer(3), int(mrClose));
    EXPECT_EQ(NotificationAnswer(2), int(mrCancel));
    EXPECT_EQ(NotificationAnswer(6), int(mrYes));
    TNotification n;
    n.type = TMsgDlgType::mtWarning;
    EXPECT_EQ(NotificationIconName(n), QStringLiteral("icoWarning"));
    EXPECT_EQ(NotificationInstruction(n), QStringLiteral("Warnung"));
    n.icon = QStringLiteral("icoShield");
    n.caption = QStringLiteral("Achtung");
    EXPECT_EQ(NotificationIconName(n), QStringLiteral("icoShield"));
    EXPECT_EQ(NotificationInstruction(n), QStringLiteral("Achtung"));
}
