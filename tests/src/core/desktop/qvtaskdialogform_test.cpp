// Our task dialog form: the buttons it makes, how it closes, the texts it
// shows, the input field, and a picture for a person to look at.
#include "kl_buttonchoicecases.h"
#include "kl_desktop.h"
#include "kl_dialogdriver.h"
#include "kl_dialogicons.h"
#include "kl_exceptions.h"
#include "kl_formplacement.h"
#include "kl_testsupport.h"
#include "kldialogsext.h"
#include "klhelp.h"
#include "kl_widgettest.h"
#include "kl_qstringprint.h"
#include "qvtaskdialog.h"
#include "qvtaskdialogbutton.h"
#include "qvtaskdialogform.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QKeyEvent>
#include <QLabel>
#include <QPair>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace kl;
using kl::test::DialogDriver;
using kl::test::RecordingNotifier;

namespace {

// A missing button becomes "-", so the expectation table can say "no default" or "no cancel" as an
// ordinary string and a null pointer is never dereferenced in the comparison.
QString nameOf(const QAbstractButton *b)
{
    return b ? b->objectName() : QStringLiteral("-");
}

// Posts the key instead of sending it, so the widget gets it once the event loop runs again, not
// inside this call. A driver callback can therefore return first, and nothing after the call may
// rely on the key having taken effect. The event has to come from the heap because postEvent takes
// ownership and deletes it.
void pressKey(QWidget &w, int key)
{
    QApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

} // namespace

// Builds the form without showing it for each row of the shared table and compares the chosen
// buttons by object name. The cancel column is checked with doAllowDialogCancel set; the next test
// covers the plain case.
TEST(TaskDialogForm, ButtonsDefaultAndCancelAsTheTableSays)
{
    for (const auto &c : kl::test::buttonChoiceCases()) {
        TAdvTaskDialog dialog;
        dialog.CommonButtons = c.buttons;
        dialog.DefaultButton = c.defaultButton;
        dialog.Options = {doAllowDialogCancel};
        TAdvMessageForm form(dialog, nullptr);
        form.BuildTaskDialog();
        EXPECT_EQ(nameOf(form.defaultButton()), QString::fromLatin1(c.expectedDefault)) << c.defaultButton;
        EXPECT_EQ(nameOf(form.cancelButton()), QString::fromLatin1(c.expectedCancel)) << c.defaultButton;
        // Adds up the tags of the common buttons. A button without the property yields an invalid
        // QVariant, which toInt turns into 0, so a sum of 1 together with the tag 1 on the default
        // button means the mark sits on that button and is not repeated on another. Without a
        // default the sum has to be 0.
        int tagged = 0;
        for (QPushButton *b : form.commonButtons())
            tagged += b->property("tag").toInt();
        EXPECT_EQ(tagged, form.defaultButton() ? 1 : 0);
        if (form.defaultButton()) {
            EXPECT_EQ(form.defaultButton()->property("tag").toInt(), 1);
            // The cast relies on the default button being a QPushButton, since isDefault does not
            // exist on QAbstractButton. It checks that Qt's own default flag agrees with the
            // form's idea of the default.
            EXPECT_TRUE(static_cast<QPushButton *>(form.defaultButton())->isDefault());
        }
    }
}

// Neither a Cancel button nor doAllowDialogCancel is requested, so "No" must not be taken as a
// substitute: the form has to report a null cancel button.
TEST(TaskDialogForm, CancelButtonOnlyWhenCancellationIsAllowed)
{
    TAdvTaskDialog dialog;
    dialog.CommonButtons = {cbYes, cbNo};
    TAdvMessageForm form(dialog, nullptr);
    form.BuildTaskDialog();
    EXPECT_EQ(form.cancelButton(), nullptr);
}

// With both button lists left empty the form supplies a button itself. That button must behave
// like a requested default, with tag 1, but must not double as the cancel button.
TEST(TaskDialogForm, WithoutButtonsOneOkIsDefaultWithTagOne)
{
    TAdvTaskDialog dialog;
    dialog.Instruction = QStringLiteral("Nur eine Überschrift");
    TAdvMessageForm form(dialog, nullptr);
    form.BuildTaskDialog();
    ASSERT_EQ(form.commonButtons().size(), 1);
    QPushButton *ok = form.commonButtons().first();
    EXPECT_EQ(ok->objectName(), QStringLiteral("OK"));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.defaultButton(), ok);
    EXPECT_EQ(ok->property("tag").toInt(), 1);
    EXPECT_EQ(form.cancelButton(), nullptr);
}

// A DefaultButton of -1 means that no button may react as default. The focus policy is checked on
// common and custom buttons alike, because a button that could take the focus by Tab would still
// be triggered from the keyboard.
TEST(TaskDialogForm, MinusOneGivesNoDefaultAndNoTabStops)
{
    TAdvTaskDialog dialog;
    dialog.CommonButtons = {cbYes, cbNo};
    dialog.CustomButtons = {QStringLiteral("Weiter")};
    dialog.DefaultButton = -1;
    TAdvMessageForm form(dialog, nullptr);
    form.BuildTaskDialog();
    EXPECT_EQ(form.defaultButton(), nullptr);
    for (QPushButton *b : form.commonButtons()) {
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
        EXPECT_FALSE(b->isDefault());
    }
    EXPECT_EQ(form.customButtons().first()->focusPolicy(), Qt::NoFocus);
}

// The Cancel button by itself is enough to make Escape work; doAllowDialogCancel is not set here.
// The result 2 is the id of Cancel, the same value other tests get from reject().
TEST(TaskDialogForm, CancelAloneClosesOnEscapeWithTwo)
{
    TAdvTaskDialog dialog;
    dialog.CommonButtons = {cbCancel};
    // The driver has to exist before Execute is called, because Execute does not return until the
    // form is closed and the callback is what closes it. The call count afterwards proves that the
    // callback really ran, once.
    DialogDriver driver([](TAdvMessageForm &form) { pressKey(form, Qt::Key_Escape); });
    EXPECT_EQ(dialog.Execute(), 2);
    EXPECT_EQ(driver.calls(), 1);
}

TEST(TaskDialogForm, EscapeIsIgnoredWithoutCancelAndCloseReturnsThree)
{
    TAdvTaskDialog dialog;
    dialog.CommonButtons = {cbOK, cbClose};
    bool escapeIgnored = false;
    // The visibility is read between reject() and the click, the one moment at which an ignored
    // Escape can be told from a closed dialog. The click on the last button, Close, then ends
    // Execute with 3; had reject() closed the form, the result would not come from that button.
    DialogDriver driver([&](TAdvMessageForm &form) {
        form.reject();   // Escape without cancellation allowed
        escapeIgnored = form.isVisible();
        form.commonButtons().last()->click();
    });
    EXPECT_EQ(dialog.Execute(), 3);
    EXPECT_TRUE(escapeIgnored);
}

// Ids follow from list positions: custom buttons count from 100 and radio buttons from 200.
// DefaultRadioButton 201 therefore checks "Morgen" at index 1, clicking index 0 gives
// RadioButtonResult 200, and the second custom button closes with 101. The text after the bar
// becomes the tool tip and is cut from the caption.
TEST(TaskDialogForm, CustomButtonsAndRadioButtonsReportTheirIds)
{
    TAdvTaskDialog dialog;
    dialog.CustomButtons = {QStringLiteral("Erste"), QStringLiteral("Zweite|Der zweite Weg")};
    dialog.RadioButtons = {QStringLiteral("Heute"), QStringLiteral("Morgen")};
    dialog.DefaultRadioButton = 201;
    int clicked = 0;
    dialog.OnDialogButtonClick = [&](TCustomAdvTaskDialog &, int id) { clicked = id; };
    DialogDriver driver([](TAdvMessageForm &form) {
        EXPECT_TRUE(form.radioButtons()[1]->isChecked());
        EXPECT_EQ(form.customButtons()[1]->toolTip(), QStringLiteral("Der zweite Weg"));
        EXPECT_EQ(form.customButtons()[1]->text(), QStringLiteral("Zweite"));
        // The radio button must be clicked before the custom button, because the custom button
        // closes the dialog and fixes the results.
        form.radioButtons()[0]->click();
        form.customButtons()[1]->click();
    });
    EXPECT_EQ(dialog.Execute(), 101);
    EXPECT_EQ(clicked, 101);
    EXPECT_EQ(dialog.RadioButtonResult, 200);
}

TEST(TaskDialogForm, ContentShowsLineBreaksButKeepsPaths)
{
    // The doubled backslash in these literals puts a backslash and an "n" into the text, not a
    // line break. The first text is split there into two blocks; in the second the same two
    // characters belong to a path and have to survive, leaving one block. The shown text marks a
    // break with a carriage return.
    const struct {
        const char *content;
        int blocks;
        const char *shown;
    } cases[] = {{"Zeile 1\\nZeile 2", 2, "Zeile 1\rZeile 2"}, {"Datei C:\\neu.txt", 1, "Datei C:\\neu.txt"}};
    for (const auto &c : cases) {
        TAdvTaskDialog dialog;
        dialog.Content = QString::fromUtf8(c.content);
        TAdvMessageForm form(dialog, nullptr);
        form.BuildTaskDialog();
        EXPECT_EQ(form.contentDocument().blockCount(), c.blocks) << c.content;
        EXPECT_EQ(form.shownContent(), QString::fromUtf8(c.shown));
        // Compares the words alone: line feeds and paragraph separators are removed from the
        // document's text and the carriage return from the expected one. Where the breaks fall is
        // left to the block count and shownContent above.
        EXPECT_EQ(form.contentDocument().toPlainText().remove(u'\n').remove(u'\u2029'),
                  QString::fromUtf8(c.shown).remove(u'\r'));
    }
}

// A command link splits its caption by the rule used for the content: the first caption becomes a
// heading line and a body line, while the path in the second stays whole on one heading line.
TEST(TaskDialogForm, CommandLinkCaptionFollowsTheSameSplit)
{
    TAdvTaskDialog dialog;
    dialog.Options = {doCommandLinks};
    dialog.CustomButtons = {QStringLiteral("Speichern\\nDie Änderungen bleiben erhalten"),
                            QStringLiteral("Datei C:\\neu.txt")};
    TAdvMessageForm form(dialog, nullptr);
    form.BuildTaskDialog();
    // The form hands out its custom buttons as a more general type, so the heading font is
    // reachable only after a cast. The assertion below stops the test before a failed cast could
    // be dereferenced.
    auto *two = dynamic_cast<TTaskDialogButton *>(form.customButtons()[0]);
    auto *one = dynamic_cast<TTaskDialogButton *>(form.customButtons()[1]);
    ASSERT_TRUE(two && one);
    const QFont body = form.font();
    const QSize twoLines = TTaskDialogButton::MeasureCaption(two->text(), true, two->HeadingFont, body, false);
    const QSize oneLine = TTaskDialogButton::MeasureCaption(one->text(), true, one->HeadingFont, body, false);
    // The measured height tells how the caption was split: one line in the heading font plus one
    // in the body font for two parts, the heading line alone for a caption left whole.
    EXPECT_EQ(twoLines.height(), QFontMetrics(two->HeadingFont).height() + QFontMetrics(body).height());
    EXPECT_EQ(oneLine.height(), QFontMetrics(one->HeadingFont).height());
    // For whole numbers this means "at least as high": a link with two lines may equal one with a
    // single line, but may not be lower.
    EXPECT_GT(two->height(), one->height() - 1);
}

// Command links report ids like ordinary custom buttons, so the second one gives 101. The key is
// posted to the button and not to the form, which shows that Space on a link triggers it.
TEST(TaskDialogForm, CommandLinkClosesWithItsResult)
{
    TAdvTaskDialog dialog;
    dialog.Options = {doCommandLinks};
    dialog.CustomButtons = {QStringLiteral("Eins"), QStringLiteral("Zwei")};
    DialogDriver driver([](TAdvMessageForm &form) { pressKey(*form.customButtons()[1], Qt::Key_Space); });
    EXPECT_EQ(dialog.Execute(), 101);
}

TEST(TaskDialogForm, VerificationAndCloseHandler)
{
    TAdvTaskDialog dialog;
    dialog.CommonButtons = {cbOK};
    dialog.VerificationText = QStringLiteral("Dialog nicht wieder anzeigen");
    dialog.Options = {doVerifyChecked};
    int closeRequests = 0;
    // The counter is raised before it is compared: the first request gives 1 > 1 and refuses, the
    // second gives 2 > 1 and lets the form close. Two clicks are thus needed, and closeRequests
    // must end at exactly 2.
    dialog.OnDialogClose = [&](TCustomAdvTaskDialog &, bool &canClose) { canClose = ++closeRequests > 1; };
    DialogDriver driver([](TAdvMessageForm &form) {
        EXPECT_TRUE(form.verificationCheck()->isChecked());
        // The box starts checked because of doVerifyChecked. Clearing it before the first click
        // shows that VerifyResult is taken from the box as it stands when the dialog closes, not
        // from the option.
        form.verificationCheck()->setChecked(false);
        form.commonButtons().first()->click();
        EXPECT_TRUE(form.isVisible());   // the handler refused once
        form.commonButtons().first()->click();
    });
    EXPECT_EQ(dialog.Execute(), 1);
    EXPECT_EQ(closeRequests, 2);
    EXPECT_FALSE(dialog.VerifyResult);
}

// Calls tick() by hand so the test need not wait for real time. The counter reaches 300 with the
// third tick, which is 100 per tick: after two it stands at 200, below the limit of 250, and the
// next step passes it. An automatic close gives the result of Cancel, 2, although OK is present
// too.
TEST(TaskDialogForm, AutoCloseAfterItsTimeout)
{
    TAdvTaskDialog dialog;
    dialog.CommonButtons = {cbOK, cbCancel};
    dialog.AutoClose = true;
    dialog.AutoCloseTimeOut = 250;
    bool autoClosed = false;
    dialog.OnAutoClose = [&](TCustomAdvTaskDialog &) { autoClosed = true; };
    DialogDriver driver([](TAdvMessageForm &form) {
        // The visibility test ends the loop as soon as the form has closed, so no further tick can
        // push the counter beyond the expected 300.
        for (int i = 0; i < 3 && form.isVisible(); ++i)
            form.tick();
    });
    EXPECT_EQ(dialog.Execute(), 2);
    EXPECT_TRUE(autoClosed);
    EXPECT_EQ(dialog.AutoCloseCounter, 300);
}

TEST(InputTaskDialog, CustomInputWithoutControlRaises)
{
    TAdvInputTaskDialog dialog;
    dialog.InputType = itCustom;
    // The callback should never run, as the zero call count below confirms: the error has to come
    // before a form is shown. It is kept so that a dialog which did open would be closed again
    // instead of blocking the test.
    DialogDriver driver([](TAdvMessageForm &form) { form.reject(); });
    try {
        dialog.Execute();
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("No custom input control assigned"));
    }
    EXPECT_EQ(driver.calls(), 0);
}

TEST(InputTaskDialog, EditValueIsReadOnEveryCloseAndValidated)
{
    TAdvInputTaskDialog dialog;
    dialog.InputType = itPassword;
    dialog.CommonButtons = {cbOK, cbCancel};
    dialog.InputText = QStringLiteral("alt");
    int validations = 0;
    // The length is demanded only for result 1, the OK button. "abc" with OK has 3 characters and
    // is refused; the later cancel passes with any text. The handler runs in both cases, hence two
    // validations.
    dialog.OnValidateInputText = [&](TAdvInputTaskDialog &, QString &value, int, int result, bool &valid) {
        ++validations;
        valid = result != 1 || value.size() >= 4;
    };
    DialogDriver driver([](TAdvMessageForm &form) {
        auto *edit = form.findChild<QLineEdit *>(QStringLiteral("TASKDLGEDIT"));
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        edit->setText(QStringLiteral("abc"));
        form.commonButtons().first()->click();   // too short: stays open
        EXPECT_TRUE(form.isVisible());
        edit->setText(QStringLiteral("geheim"));
        // Cancelling still writes the edited text back, so InputText holds "geheim" and not the
        // initial "alt" after a result of 2. Callers cannot take an unchanged InputText as the
        // sign of a cancel; they must look at the result.
        form.reject();   // cancel still reads the value
    });
    EXPECT_EQ(dialog.Execute(), 2);
    EXPECT_EQ(dialog.InputText, QStringLiteral("geheim"));
    EXPECT_EQ(validations, 2);
}

TEST(InputTaskDialog, ListComboSelectsTheItemOfTheText)
{
    // An index of -2 leaves the choice to InputText, and "Grün" is found at position 1. An index
    // of -1 means no selection and is kept, even though the text would match an item. Both runs
    // end with a cancel, so the index is evidently written back then as well.
    for (int itemIndex : {-2, -1}) {
        TAdvInputTaskDialog dialog;
        dialog.InputType = itComboList;
        dialog.InputItems = {QStringLiteral("Rot"), QStringLiteral("Grün"), QStringLiteral("Blau")};
        dialog.InputText = QStringLiteral("Grün");
        dialog.InputItemIndex = itemIndex;
        DialogDriver driver([](TAdvMessageForm &form) { form.reject(); });
        dialog.CommonButtons = {cbOK, cbCancel};
        EXPECT_EQ(dialog.Execute(), 2);
        EXPECT_EQ(dialog.InputItemIndex, itemIndex == -2 ? 1 : -1);
    }
}

// Shows the form without Execute, so no modal loop runs and the test goes straight on. The
// screenshot is meant for a person; the geometry checks below catch by themselves a layout in
// which the check box or a button sticks out of the form.
TEST(TaskDialogPicture, FooterAndCheckBox)
{
    TAdvTaskDialog dialog;
    dialog.Title = QStringLiteral("Vantrel");
    dialog.Instruction = QStringLiteral("Änderungen übernehmen?");
    dialog.Content = QStringLiteral("Die geänderten Stundensätze gelten ab dem 01.03.2026.\\nÄltere Buchungen bleiben unverändert.");
    dialog.CustomIcon = LoadDialogIcon(QStringLiteral("icoQuestion"));
    dialog.CustomButtons = {QStringLiteral("&Ja"), QStringLiteral("&Nein")};
    dialog.VerificationText = QStringLiteral("Dialog nicht wieder anzeigen");
    dialog.Footer = QStringLiteral("Mehr dazu im <a href=\"https://example.org\">Handbuch</a>.");
    dialog.FooterIcon = tfiInformation;
    TAdvMessageForm form(dialog, nullptr);
    form.BuildTaskDialog();
    form.show();
    kl::test::saveScreenshot(form, QStringLiteral("taskdialog_footer_checkbox"));
    // A widget's geometry is relative to its parent. Comparing it with the form's own rectangle
    // makes sense only while the check box and the buttons are direct children of the form;
    // putting them into a container would need a mapping here.
    const QRect check = form.verificationCheck()->geometry();
    EXPECT_TRUE(form.rect().contains(check));
    for (QAbstractButton *b : form.customButtons())
        EXPECT_TRUE(form.rect().contains(b->geometry())) << b->text().toStdString();
    form.hide();
}

TEST(TaskDialogForm, CtrlCCopiesTitleInstructionContentAndExpandedText)
{
    // The replaced desktop host receives the copied text, so the test neither reads nor overwrites
    // the real clipboard. It must be in place before the dialog runs.
    auto host = std::make_shared<HeadlessDesktopHost>();
    ScopedDesktopHost scoped(host);
    TAdvTaskDialog dialog;
    dialog.Title = QStringLiteral("Vantrel");
    dialog.Instruction = QStringLiteral("Sicherung");
    dialog.Content = QStringLiteral("Fertig.");
    dialog.ExpandedText = QStringLiteral("12 Dateien");
    dialog.Options = {doExpandedDefault};
    dialog.CommonButtons = {cbOK};
    DialogDriver driver([](TAdvMessageForm &form) {
        EXPECT_TRUE(form.expanded());
        QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
        // sendEvent delivers at once, so the text has been copied before the click on the next
        // line closes the form. The event may live on the stack because sendEvent does not take
        // ownership.
        QApplication::sendEvent(&form, &copy);
        form.commonButtons().first()->click();
    });
    EXPECT_EQ(dialog.Execute(), 1);
    // Title, instruction and content are each separated by one line break, while an empty line
    // sets off the expanded text.
    EXPECT_EQ(host->clipboardText(), QStringLiteral("Vantrel\r\nSicherung\r\nFertig.\r\n\r\n12 Dateien"));
}

// Without doExpandedDefault the form starts collapsed even though it has expanded text. The click
// must change the flag and the layout together, which is why the height is noted before it and
// compared afterwards; the form need not be visible for that.
TEST(TaskDialogForm, ExpandedTextStartsCollapsedAndToggles)
{
    TAdvTaskDialog dialog;
    dialog.Content = QStringLiteral("Kurz");
    dialog.ExpandedText = QStringLiteral("Lang\\nund ausführlich");
    dialog.ExpandControlText = QStringLiteral("Details &ausblenden");
    dialog.CollapsControlText = QStringLiteral("Details &einblenden");
    TAdvMessageForm form(dialog, nullptr);
    form.BuildTaskDialog();
    EXPECT_FALSE(form.expanded());
    const int collapsedHeight = form.height();
    auto *expand = form.findChild<TTaskDialogButton *>(QStringLiteral("ExpandButton"));
    ASSERT_TRUE(expand);
    expand->click();
    EXPECT_TRUE(form.expanded());
    EXPECT_GT(form.height(), collapsedHeight);
}

// A link with an unknown scheme such as "kunde:" is dropped silently while no handler is set,
// whereas a web address goes to the desktop host. Once a handler is assigned it gets the link
// instead, so the last opened address stays the earlier one. HandleHyperlink works without a form.
TEST(TaskDialogForm, LinksOpenWithTheDesktopUnlessAHandlerTakesThem)
{
    auto host = std::make_shared<HeadlessDesktopHost>();
    ScopedDesktopHost scoped(host);
    TAdvTaskDialog dialog;
    dialog.HandleHyperlink(QStringLiteral("kunde:4711"));
    EXPECT_TRUE(host->lastOpenedUrl().isEmpty());
    dialog.HandleHyperlink(QStringLiteral("https://example.org/hilfe"));
    EXPECT_EQ(host->lastOpenedUrl(), QStringLiteral("https://example.org/hilfe"));
    QString handled;
    dialog.OnDialogHyperlinkClick = [&](TCustomAdvTaskDialog &, const QString &href) { handled = href; };
    dialog.HandleHyperlink(QStringLiteral("mailto:info@example.org"));
    EXPECT_EQ(handled, QStringLiteral("mailto:info@example.org"));
    EXPECT_EQ(host->lastOpenedUrl(), QStringLiteral("https://example.org/hilfe"));
}

// The picture covers a two-line link beside single-line ones, with an icon and a footer. As the
// links differ in height, the containment check below shows whether the form has grown enough to
// hold them.
TEST(TaskDialogPicture, CommandLinks)
{
    TAdvTaskDialog dialog;
    dialog.Title = QStringLiteral("Vantrel");
    dialog.Instruction = QStringLiteral("Änderungen speichern");
    dialog.Content = QStringLiteral("Sie haben Änderungen vorgenommen, wollen Sie diese Änderungen speichern?");
    dialog.CustomIcon = LoadDialogIcon(QStringLiteral("icoSave"));
    dialog.Options = {doCommandLinks};
    dialog.CustomButtons = {QStringLiteral("&Speichern\\nDie Rechnung wird gebucht"), QStringLiteral("Zurück"),
                            QStringLiteral("&Nicht speichern")};
    dialog.Footer = QStringLiteral("Wenn Sie \"Nicht speichern\" wählen, werden Ihre Änderungen verworfen.");
    dialog.FooterIcon = tfiWarning;
    TAdvMessageForm form(dialog, nullptr);
    form.BuildTaskDialog();
    form.show();
    kl::test::saveScreenshot(form, QStringLiteral("taskdialog_commandlinks"));
    for (QAbstractButton *b : form.customButtons())
        EXPECT_TRUE(form.rect().contains(b->geometry())) << b->text().toStdString();
    form.hide();
}

TEST(InputTaskDialog, MemoEnterPressesTheDefaultButtonUnlessItWantsReturns)
{
    // Without WantReturns the Return key acts as OK: result 1, text unchanged. With it, Return
    // inserts a line break, the form stays open, and the test adds a second line and cancels,
    // giving result 2 and both lines in InputText.
    for (bool wantReturns : {false, true}) {
        TAdvInputTaskDialog dialog;
        dialog.InputType = itMemo;
        dialog.CommonButtons = {cbOK, cbCancel};
        dialog.InputText = QStringLiteral("Zeile 1");
        dialog.InputMemoSettings.WantReturns = wantReturns;
        bool stayedOpen = false;
        DialogDriver driver([&](TAdvMessageForm &form) {
            auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("TASKDLGMEMO"));
            ASSERT_TRUE(memo);
            EXPECT_EQ(memo->height(), 60);
            // The cursor is moved to the end so that the line break and "Zeile 2" follow "Zeile 1"
            // instead of landing in front of it.
            memo->moveCursor(QTextCursor::End);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(memo, &enter);
            stayedOpen = form.isVisible();
            // In the run without WantReturns the dialog has already been closed by the key, so
            // memo and form are left alone from here on.
            if (stayedOpen) {
                memo->insertPlainText(QStringLiteral("Zeile 2"));
                form.reject();
            }
        });
        const int result = dialog.Execute();
        EXPECT_EQ(result, wantReturns ? 2 : 1);
        EXPECT_EQ(stayedOpen, wantReturns);
        // The memo's own text separates lines with a single line feed; InputText delivers a
        // carriage return and a line feed, so the conversion on reading is part of what is
        // checked.
        EXPECT_EQ(dialog.InputText,
                  wantReturns ? QStringLiteral("Zeile 1\r\nZeile 2") : QStringLiteral("Zeile 1"));
    }
}

// The text is read as day, month and year to preset the picker. On closing, the new date goes back
// both as text in the same format and as InputDateTime; only the day part of the latter is
// compared, so a time of day would not matter.
TEST(InputTaskDialog, DatePickerStartsFromTheTextAndReturnsBoth)
{
    TAdvInputTaskDialog dialog;
    dialog.InputType = itDate;
    dialog.CommonButtons = {cbOK};
    dialog.InputText = QStringLiteral("24.12.2026");
    DialogDriver driver([](TAdvMessageForm &form) {
        auto *picker = form.findChild<QDateTimeEdit *>(QStringLiteral("TASKDLGDATE"));
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->date(), QDate(2026, 12, 24));
        picker->setDate(QDate(2026, 12, 31));
        form.commonButtons().first()->click();
    });
    EXPECT_EQ(dialog.Execute(), 1);
    EXPECT_EQ(dialog.InputText, QStringLiteral("31.12.2026"));
    EXPECT_EQ(DateOf(dialog.InputDateTime).days(), EncodeDate(2026, 12, 31).days());
}

TEST(TaskDialogForm, ProgressHandlerMovesTheBar)
{
    TAdvTaskDialog dialog;
    dialog.Options = {doProgressBar};
    dialog.CommonButtons = {cbCancel};
    // The handler gets the current position by reference and the form keeps it between ticks: 0 +
    // 30 = 30 is still normal, 30 + 30 = 60 exceeds 50 and pauses. The bar must show 60 even in
    // the paused state.
    dialog.OnDialogProgress = [](TCustomAdvTaskDialog &, int &pos, TTaskDialogProgressState &state) {
        pos += 30;
        state = pos > 50 ? psPaused : psNormal;
    };
    DialogDriver driver([](TAdvMessageForm &form) {
        auto *bar = form.findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
        ASSERT_TRUE(bar);
        form.tick();
        form.tick();
        EXPECT_EQ(bar->value(), 60);
        form.reject();
    });
    EXPECT_EQ(dialog.Execute(), 2);
}

namespace {

// The program's help system and a context viewer that records what it is handed.
class HelpContexts {
public:
    // Installing a help system or a viewer returns the previous one, and both are kept for the
    // destructor. The viewer lambda holds a pointer to this object, so the object must stay where
    // it is while installed. Without a viewer of the caller's own the call is recorded and
    // answered with 0.
    explicit HelpContexts(std::function<int(const QString &, int)> viewer = {})
        : m_help(KLSetHelpSystem(std::make_shared<TKLHelpSystem>(TKLHelpSystem{QStringLiteral("vantrel.chm"), {}, 0, {}})))
    {
        m_viewer = SetHelpContextViewer([this, viewer](const QString &file, int context) {
            // Recording comes before the caller's viewer runs, so a viewer that throws still
            // leaves its entry in the list.
            shown.append({file, context});
            return viewer ? viewer(file, context) : 0;
        });
    }
    ~HelpContexts()
    {
        // Puts back the earlier viewer and help system in the reverse order of installation. After
        // this the global viewer no longer refers to the object being destroyed.
        SetHelpContextViewer(m_viewer);
        KLSetHelpSystem(m_help);
    }
    QList<QPair<QString, int>> shown;

private:
    std::shared_ptr<TKLHelpSystem> m_help;
    THelpContextViewer m_viewer;
};

// Presses F1 in the shown form, then OK; whether the form was still open after F1.
int pressF1ThenOk(TAdvTaskDialog &dialog, bool *openAfterF1 = nullptr)
{
    DialogDriver driver([&](TAdvMessageForm &form) {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // The key is sent synchronously, so help or its error message has been dealt with when the
        // visibility is read on the next lines. Each call of this function makes a driver of its
        // own, which allows one dialog to be executed repeatedly.
        QApplication::sendEvent(&form, &f1);
        if (openAfterF1)
            *openAfterF1 = form.isVisible();
        form.commonButtons().first()->click();
    });
    return dialog.Execute();
}

} // namespace

TEST(TaskDialogForm, F1HandsTheHelpContextToTheHelpSystem)
{
    HelpContexts help;
    TAdvTaskDialog dialog;
    dialog.CommonButtons = {cbOK};
    dialog.HelpContext = 4711;
    EXPECT_EQ(pressF1ThenOk(dialog), 1);
    // Exactly one call with the file of the installed help system and the dialog's context is
    // expected. The second run with context 0 must leave this list at one entry.
    EXPECT_EQ(help.shown, (QList<QPair<QString, int>>{{QStringLiteral("vantrel.chm"), 4711}}));

    // Without a help context F1 does nothing.
    dialog.HelpContext = 0;
    EXPECT_EQ(pressF1ThenOk(dialog), 1);
    EXPECT_EQ(help.shown.size(), 1);
}

TEST(TaskDialogForm, AHelpErrorIsShownAndTheDialogStays)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier(notifier);
    // The throwing viewer stands for a help system that fails. The exception has to be caught
    // inside the form's key handling, as Qt does not support exceptions passing through its event
    // loop; it arrives at the notifier as an error, with a full stop added to its text.
    HelpContexts help([](const QString &, int) -> int { throw Exception(QStringLiteral("Hilfedatei fehlt")); });
    TAdvTaskDialog dialog;
    dialog.CommonButtons = {cbOK};
    dialog.HelpContext = 12;
    bool open = false;
    EXPECT_EQ(pressF1ThenOk(dialog, &open), 1);
    EXPECT_TRUE(open);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text, QStringLiteral("Hilfedatei fehlt."));
    EXPECT_EQ(notifier->messages.first().type, TMsgDlgType::mtError);
    EXPECT_EQ(notifier->messages.first().caption, KLApplicationTitle());
}

TEST(TaskDialogForm, FollowsTheResolutionOfItsMonitor)
{
    // Two monitors side by side: the left one at 96, the right one at 144 pixels per inch.
    const TKLMonitor left{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 96};
    const TKLMonitor right{QRect(1920, 0, 1920, 1080), QRect(1920, 0, 1920, 1040), 144};
    // The faked monitors make the resolution independent of the machine the test runs on. They
    // must be installed before the form is built, because the form takes its resolution from them.
    ScopedKLScreen screen(std::make_shared<TKLMonitorScreen>(QList<TKLMonitor>{left, right}));
    TAdvTaskDialog dialog;
    dialog.Icon = tiWarning;
    dialog.Instruction = QStringLiteral("Überschrift");
    dialog.Content = QStringLiteral("Ein Text, der im Fenster umbricht, wenn es schmal genug ist.");
    dialog.CommonButtons = {cbYes, cbNo};
    TAdvMessageForm form(dialog, nullptr);
    form.BuildTaskDialog();
    form.move(100, 100);
    ASSERT_EQ(form.dpi(), 96);
    const QSize at96 = form.size();
    const int buttonHeight96 = form.commonButtons().first()->height();
    const QLabel *icon = form.findChild<QLabel *>(QStringLiteral("Image"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size(), QSize(32, 32));

    // Moved to the right monitor: the width by 144 / 96, the rest laid out at 144.
    form.move(2500, 100);
    // The form is told of the change of screen by hand, since Qt knows nothing of the faked
    // monitors and would not send the event for this move.
    QEvent screenChanged(QEvent::ScreenChangeInternal);
    QApplication::sendEvent(&form, &screenChanged);
    EXPECT_EQ(form.dpi(), 144);
    EXPECT_EQ(form.width(), MulDiv(at96.width(), 144, 96));
    EXPECT_EQ(icon->size(), QSize(48, 48));
    // Heights are scaled by 1.5 and rounded half to even, so a height of 25 would give 37.5 and
    // become 38, while 23 would give 34.5 and become 34. A plain integer calculation could differ
    // by one pixel.
    EXPECT_EQ(form.commonButtons().first()->height(), int(std::nearbyint((buttonHeight96 + 0.0) * 1.5)));
    // The total height is not simply multiplied by 1.5, since text is wrapped and measured anew at
    // the larger font. A lower limit of 1.25 times the old height is therefore checked instead of
    // an exact value.
    EXPECT_GT(form.height(), at96.height() * 5 / 4);
    const QLabel *instruction = form.findChild<QLabel *>(QStringLiteral("Instr"));
    ASSERT_NE(instruction, nullptr);
    EXPECT_EQ(instruction->font().pixelSize(), 22) << "15 pixels at 144: 22.5 rounded half to even";
    // The text column: margin, icon, spacing (the spacing equals the margin).
    EXPECT_EQ(instruction->x(), icon->x() + icon->width() + icon->x());

    kl::test::saveScreenshot(form, QStringLiteral("taskdialog_144dpi"));

    // And back: the first layout again.
    form.move(100, 100);
    // The same event object can be used again because sendEvent leaves it with the caller. The
    // sizes must match the first layout exactly: moving to and fro may not add up rounding errors.
    QApplication::sendEvent(&form, &screenChanged);
    EXPECT_EQ(form.size(), at96);
    EXPECT_EQ(icon->size(), QSize(32, 32));
}

TEST(TaskDialogForm, BuiltOnAMonitorAt144ItIsScaledFromTheStart)
{
    const TKLMonitor hiDpi{QRect(0, 0, 2880, 1620), QRect(0, 0, 2880, 1580), 144};
    ScopedKLScreen screen(std::make_shared<TKLMonitorScreen>(QList<TKLMonitor>{hiDpi}));
    TAdvTaskDialog dialog;
    dialog.Content = QStringLiteral("Kurz");
    dialog.NonNativeMinFormWidth = 400;
    TAdvMessageForm form(dialog, nullptr);
    // No change of screen is sent here, so the scaling has to happen while building. The content
    // is short enough for the minimum width to decide: 400 * 144 / 96 = 600.
    form.BuildTaskDialog();
    EXPECT_EQ(form.dpi(), 144);
    EXPECT_EQ(form.width(), 600) << "the minimum width of 400 at 144 pixels per inch";
}
