/*
 * Styles small forms through ApplyFormStyle and checks the colours, fonts, icons, date limits and
 * button pictures that come out. A TKLFormStyleContext carries the GUI mode and the window colour
 * into the styling, which treats the form and then its components by a table of rows that modules
 * can extend. Further tests cover page controls, captions, hotkeys, redraw suspension and the
 * edits that open dialogs. Several tests change state shared by the whole program, such as the row
 * table, hooks, configuration, caches and a redraw switch, and have to put it back for the tests
 * that follow.
 */
#include "kl_formstyle.h"

#include "configuration.h"
#include "kl_buttonedits.h"
#include "kl_desktopalert.h"
#include "kl_filedialogdriver.h"
#include "kl_colors.h"
#include "kl_testsupport.h"
#include "kl_widgettest.h"
#include "klfuncs_startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// A small dialog: a bold and a plain check box, a bold label, a status bar, a line edit.
struct StyledDialog {
    // Declared first because the members below take its address as their parent while they are
    // being built. The form also deletes them, so the raw pointers need no cleanup and are valid
    // as long as the dialog.
    QDialog form;
    QCheckBox *bold = new QCheckBox(QStringLiteral("Fett hervorgehoben"), &form);
    QCheckBox *plain = new QCheckBox(QStringLiteral("Normal"), &form);
    QLabel *label = new QLabel(QStringLiteral("Überschrift"), &form);
    QLineEdit *edit = new QLineEdit(&form);
    QStatusBar *status = new QStatusBar(&form);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), &form);

    StyledDialog()
    {
        // Neither the default family nor any size the styling sets, so a font left untouched is
        // told apart from a styled one.
        form.setFont(QFont(QStringLiteral("Liberation Serif"), 9));
        QFont boldFont(QStringLiteral("Courier"), 12);
        boldFont.setBold(true);
        bold->setFont(boldFont);
        QFont plainFont(QStringLiteral("Courier"), 12);
        plain->setFont(plainFont);
        QFont labelFont;   // bold only: the family follows the form
        labelFont.setBold(true);
        label->setFont(labelFont);
        ok->setObjectName(QStringLiteral("btnOk"));
        // The icon is there so that a test can see whether the styling removes it.
        ok->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton));
        auto *layout = new QVBoxLayout(&form);
        for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(bold), static_cast<QWidget *>(plain),
                           static_cast<QWidget *>(edit), static_cast<QWidget *>(ok), static_cast<QWidget *>(status)})
            layout->addWidget(w);
        status->showMessage(QStringLiteral("Bereit"));
    }
};

} // namespace

// The form colour follows the GUI mode: classic the button face, the flat looks the user's colour.
TEST(FormStyle, FormColourFollowsTheGuiMode)
{
    const QColor buttonFace = QApplication::palette().color(QPalette::Active, QPalette::Button);
    // Modes 0 and 7 both count as classic, so a number outside the known flat looks falls back to
    // the button face.
    const struct {
        int guiMode;
        QColor expected;
    } cases[] = {{0, buttonFace}, {7, buttonFace}, {1, QColor(237, 38, 13)}, {2, QColor(237, 38, 13)}};
    for (const auto &c : cases) {
        StyledDialog dialog;
        TKLFormStyleContext context;
        context.guiMode = c.guiMode;
        // The colour is stored with blue in the high byte: 0x0D is blue 13, 0x26 green 38 and 0xED
        // red 237, hence QColor(237, 38, 13). Reading it as RGB would swap red and blue.
        context.generalWindowBackgroundColor = 0x0D26ED;
        ApplyFormStyle(&dialog.form, context);
        EXPECT_EQ(dialog.form.palette().color(QPalette::Window), c.expected) << c.guiMode;
        EXPECT_TRUE(dialog.form.autoFillBackground());
        // the status bar takes the form's colour
        EXPECT_EQ(dialog.status->palette().color(QPalette::Window), c.expected) << c.guiMode;
        // A child widget does not paint its palette's window colour by itself; without this flag
        // the colour would be set but not seen.
        EXPECT_TRUE(dialog.status->autoFillBackground());
    }
    // the splash screen keeps its own colour
    StyledDialog splash;
    // The object name is what marks the splash screen. The context is the flat default with a
    // colour of its own, so an unchanged palette shows that the form was passed over.
    splash.form.setObjectName(QStringLiteral("FrmSplash"));
    const QColor before = splash.form.palette().color(QPalette::Window);
    TKLFormStyleContext context;
    context.generalWindowBackgroundColor = 0x0D26ED;
    ApplyFormStyle(&splash.form, context);
    EXPECT_EQ(splash.form.palette().color(QPalette::Window), before);
}

// The form takes the default font one point larger; a bold check box keeps
// bold with the form's font, a plain one only takes the family.
TEST(FormStyle, FontsOfFormCheckBoxesAndLabels)
{
    // The form starts at 9 points in another family and ends at 10 in the default one. The bold
    // box goes from 12 to 10 because it takes the form's whole font and gets bold back; the plain
    // box stays at 12 and changes only its family.
    StyledDialog dialog;
    TKLFormStyleContext context;
    context.guiMode = 2;
    ApplyFormStyle(&dialog.form, context);
    EXPECT_EQ(dialog.form.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(dialog.form.font().pointSize(), 10);
    EXPECT_EQ(dialog.bold->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(dialog.bold->font().pointSize(), 10);
    EXPECT_TRUE(dialog.bold->font().bold());
    EXPECT_EQ(dialog.plain->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(dialog.plain->font().pointSize(), 12);
    EXPECT_FALSE(dialog.plain->font().bold());
    EXPECT_TRUE(dialog.label->font().bold());
    EXPECT_EQ(dialog.label->font().family(), QStringLiteral("DejaVu Sans"));
    // dialog buttons lose their pictures in the flat looks
    EXPECT_TRUE(dialog.ok->icon().isNull());
    dialog.form.resize(260, 200);
    test::saveScreenshot(dialog.form, QStringLiteral("formstyle_modern"));

    // a form already in the default font keeps its size; classic keeps the button pictures
    StyledDialog again;
    // The family is spelt in lower case on purpose: it must be recognised as the default font
    // regardless of case, otherwise the size would grow to 10.
    again.form.setFont(QFont(QStringLiteral("dejavu sans"), 9));
    context.guiMode = 0;
    ApplyFormStyle(&again.form, context);
    EXPECT_EQ(again.form.font().pointSize(), 9);
    EXPECT_FALSE(again.ok->icon().isNull());

    // With the last argument false the given family is kept.
    EXPECT_EQ(KLStyledFormFont(QFont(QStringLiteral("Arial"), 8), QStringLiteral("DejaVu Sans"), false).family(),
              QStringLiteral("Arial"));
}

namespace {
// Without Q_OBJECT the meta-object still reports QLineEdit, so a row for this class has to match
// by C++ type and not by the meta-object's class name.
struct Marked : QLineEdit {
    using QLineEdit::QLineEdit;
};
} // namespace

// Later rows join before the rows of their base classes; tagged widgets are left alone.
TEST(FormStyle, RowsAddedByLaterModulesAndTaggedWidgets)
{
    int treated = 0;
    // A row is a name, a test for the component and an action. The last argument names the row
    // before which this one is placed, as the order of the names below confirms.
    KLRegisterFormStyleRow({QStringLiteral("Marked"), KLMatchClass<Marked>(),
                            [&](QWidget *, QObject *component, const TKLFormStyleContext &) {
                                ++treated;
                                // The cast relies on the row's own test, which lets only Marked
                                // components reach the action.
                                static_cast<Marked *>(component)->setText(QStringLiteral("gestylt"));
                            }},
                           QStringLiteral("QLabel"));
    const QStringList names = KLFormStyleRowNames();
    EXPECT_LT(names.indexOf(QStringLiteral("Marked")), names.indexOf(QStringLiteral("QLabel")));

    QWidget form;
    auto *first = new Marked(&form);
    auto *skipped = new Marked(&form);
    // Only a positive tag takes a widget out of the styling. The untagged edit and the one with -1
    // are treated, which makes two.
    KLSetComponentTag(skipped, 1);
    auto *negative = new Marked(&form);
    KLSetComponentTag(negative, -1);
    ApplyFormStyle(&form, TKLFormStyleContext());
    EXPECT_EQ(treated, 2);
    EXPECT_EQ(first->text(), QStringLiteral("gestylt"));
    EXPECT_TRUE(skipped->text().isEmpty());
    EXPECT_EQ(negative->text(), QStringLiteral("gestylt"));

    // the placement hook runs first
    QWidget *placed = nullptr;
    // The hook holds a reference to the local variable, so it is emptied again right after the
    // call and cannot fire once the test has ended.
    KLFormStylePlacementHook().set([&](QWidget *w) { placed = w; });
    ApplyFormStyle(&form, TKLFormStyleContext());
    KLFormStylePlacementHook().set({});
    EXPECT_EQ(placed, &form);
    // Registers the name again with an action that captures nothing: the first one refers to the
    // local counter, which is gone when later tests style their forms.
    KLRegisterFormStyleRow({QStringLiteral("Marked"), KLMatchClass<Marked>(),
                            [](QWidget *, QObject *, const TKLFormStyleContext &) {}});
}

TEST(FormStyle, ContextOfTheUsersSettings)
{
    // Without a configuration the context falls back to mode 2, a flat look.
    EXPECT_EQ(KLCurrentFormStyleContext().guiMode, 2);
    KLConfigurationCreate();
    KLConfiguration()->GUIMode = gmClassic;
    KLConfiguration()->GeneralWindowBackgroundColor = 0x0D26ED;
    // The context is a value of its own, so it can still be checked after the configuration is
    // freed.
    const TKLFormStyleContext context = KLCurrentFormStyleContext();
    KLConfigurationFree();
    EXPECT_TRUE(context.classic());
    EXPECT_EQ(context.generalWindowBackgroundColor, 0x0D26EDu);
    EXPECT_FALSE(KLIsClassicGuiMode(1));
    EXPECT_FALSE(KLIsClassicGuiMode(2));
    // A negative mode counts as classic, just as 0 and 7 do.
    EXPECT_TRUE(KLIsClassicGuiMode(-1));
}

TEST(PageControls, SafePageSelection)
{
    // The first flag of a tab is its visibility, the second whether it can be chosen. Page 3 is
    // visible but cannot be chosen, so asking for it leads to page 0, as does asking for the
    // hidden page 1.
    const std::vector<TKLPageTab> tabs{{true, true}, {false, true}, {true, true}, {true, false}};
    const struct {
        int index, expected;
    } cases[] = {{0, 0}, {2, 2}, {1, 0}, {3, 0}, {9, 0}, {-1, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(KLSafePageIndex(tabs, c.index), c.expected) << c.index;
    // An index past the end becomes the last page, 2 here, and not the first visible one, 1. With
    // the four tabs above, 9 becomes 3 in the same way, and since 3 cannot be chosen the result is
    // 0.
    EXPECT_EQ(KLSafePageIndex({{false, true}, {true, true}, {true, true}}, 7), 2);
    // -1 means that no page can be selected.
    EXPECT_EQ(KLSafePageIndex({{false, true}}, 0), -1);
    // This search looks at visibility alone and accepts a page whose second flag is false.
    EXPECT_EQ(KLFirstVisiblePage({{false, true}, {true, false}}), 1);

    TKLPageControl control;
    for (const char *caption : {"Allgemein", "Adresse", "Notizen"})
        control.addTab(new QWidget, QString::fromLatin1(caption));
    EXPECT_TRUE(SetActivePageSafe(&control, 10));
    EXPECT_EQ(control.currentIndex(), 2);
    control.setTabVisible(0, false);
    control.setTabVisible(1, false);
    EXPECT_TRUE(SetActivePageSafe(&control, 1));   // hidden tab: the first visible one
    EXPECT_EQ(control.currentIndex(), 2);
    control.setTabVisible(1, true);
    // Leaves page 1 current before the last visible tabs are hidden, so the call below starts with
    // a control that has nothing left to select.
    control.setCurrentIndex(1);
    control.setTabVisible(2, false);
    control.setTabVisible(1, false);
    EXPECT_FALSE(SetActivePageSafe(&control, 2));   // no visible tab left
    EXPECT_FALSE(SetActivePageSafe(nullptr, 0));
    EXPECT_FALSE(SelectFirstVisiblePage(nullptr));
}

TEST(PageControls, Styles)
{
    TKLFormStyleContext classic;
    classic.guiMode = 0;
    // The second argument matters in the classic look, where it widens the tab padding from 6 to
    // 8; the flat look has 6 even when it is true.
    const TKLPageControlStyle native = KLPageControlStyleFor(classic, true);
    EXPECT_FALSE(native.modern);
    EXPECT_EQ(native.activeTabColor, QColor(0xDD, 0xEE, 0xFF));
    EXPECT_EQ(native.tabPadding, (TKLPadding{8, 1, 8, 1}));
    EXPECT_EQ(native.tabsPadding, (TKLPadding{1, 4, 8, 0}));
    EXPECT_EQ(native.tabsSpacing, -1);
    // An invalid colour means that the classic style sets none and the control keeps its own.
    EXPECT_FALSE(native.controlColor.isValid());
    EXPECT_EQ(KLPageControlStyleFor(classic, false).tabPadding, (TKLPadding{6, 1, 6, 1}));

    // No GUI mode is set: a context as constructed already stands for a flat look.
    TKLFormStyleContext modern;
    modern.generalWindowBackgroundColor = 0x0D26ED;
    const TKLPageControlStyle flat = KLPageControlStyleFor(modern, true);
    EXPECT_TRUE(flat.modern);
    EXPECT_FALSE(flat.showImages);
    EXPECT_EQ(flat.controlColor, QColor(237, 38, 13));
    EXPECT_EQ(flat.tabPadding, (TKLPadding{6, 1, 6, 1}));
    EXPECT_EQ(flat.tabsPadding, (TKLPadding{0, 4, 8, 0}));
    EXPECT_EQ(flat.pageBorderColor, QColor(192, 192, 192));

    TKLAdvPageControl adv;
    adv.addTab(new QWidget, QStringLiteral("Allgemein"));
    // This caption already ends in a space and must not get a second one, so styling a control
    // repeatedly does not widen its tabs.
    adv.addTab(new QWidget, QStringLiteral("Notizen "));
    StyleAdvPageControl(&adv);
    EXPECT_EQ(adv.tabText(0), QStringLiteral("Allgemein "));
    EXPECT_EQ(adv.tabText(1), QStringLiteral("Notizen "));
    EXPECT_TRUE(adv.ActiveTabFont.bold());

    // page controls are styled through the form unless tagged
    QWidget form;
    auto *pages = new TKLPageControl(&form);
    pages->addTab(new QWidget, QApplication::style()->standardIcon(QStyle::SP_DirIcon), QStringLiteral("Eins"));
    ApplyFormStyle(&form, modern);
    // The flat style shows no images, so the icon given above is taken off the tab.
    EXPECT_TRUE(pages->tabIcon(0).isNull());
    EXPECT_TRUE(pages->PageStyle.modern);
}

TEST(SmallRoutines, CaptionsAndHotkeyTexts)
{
    // Setting the mark twice adds it once, and removing it takes the space before it along.
    EXPECT_EQ(SetModifiedMark(QStringLiteral("Kunde (*)"), true), QStringLiteral("Kunde (*)"));
    EXPECT_EQ(SetModifiedMark(QStringLiteral("Kunde (*)"), false), QStringLiteral("Kunde"));
    EXPECT_EQ(SetModifiedMark(QStringLiteral("Kunde"), true), QStringLiteral("Kunde (*)"));
    EXPECT_EQ(GetCancelCloseCaption(true), QStringLiteral("Abbruch"));
    EXPECT_EQ(GetCancelCloseCaption(false), QStringLiteral("Schließen"));
    // The number is a sum of bits, as the combinations show: 3 is Alt (1) plus Strg (2), and 5 is
    // Alt plus Shift (4). A lone 1, 2 or 4 gives no text, while 8 alone gives "Windows"; 9, which
    // mixes 8 with Alt, gives none.
    const struct {
        int modifiers;
        const char *text;
    } cases[] = {{1, ""}, {2, ""}, {3, "Strg+Alt"}, {4, ""}, {5, "Shift+Alt"}, {6, "Strg+Shift"},
                 {7, "Strg+Shift+Alt"}, {8, "Windows"}, {9, ""}, {0, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(GetHotkeyModifierText(c.modifiers), QString::fromUtf8(c.text)) << c.modifiers;
}

TEST(SmallRoutines, HotkeyTable)
{
    // Asked before the caches are set up, the lookup answers false.
    EXPECT_FALSE(IsHotkeyRegistered(65));
    KLFuncsInitialize();
    KLCaches().Hotkeys.insert(QStringLiteral("a"), TKLHotkey{QStringLiteral("A"), 65, {}, 0, {}, false, true});
    KLCaches().Hotkeys.insert(QStringLiteral("b"), TKLHotkey{QStringLiteral("B"), 66, {}, 0, {}, true, false});
    // This entry carries the same flags as "b", yet key 0 is reported as registered, so the flags
    // do not decide the answer for 0.
    KLCaches().Hotkeys.insert(QStringLiteral("z"), TKLHotkey{QStringLiteral("Z"), 0, {}, 0, {}, true, false});
    // The answers are taken while the caches exist and are checked after they are gone.
    const bool a = IsHotkeyRegistered(65), b = IsHotkeyRegistered(66), zero = IsHotkeyRegistered(0),
               none = IsHotkeyRegistered(67);
    KLFuncsFinalize();
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(zero);
    EXPECT_FALSE(none);
}

TEST(SmallRoutines, IsDialogOpenComparesWithoutCase)
{
    auto notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    // With nothing open there is no message either, even though one is asked for; the check for an
    // empty message list below covers this call too.
    EXPECT_FALSE(IsDialogOpen(QStringLiteral("TFRMCONFIGEMAIL"), true, QStringLiteral("E-Mail"), nullptr));
    {
        QDialog dialog;
        // The property gives the dialog its class name. It is never shown: existing is enough to
        // count as open.
        dialog.setProperty("klClassName", QStringLiteral("TfrmConfigEmail"));
        EXPECT_TRUE(IsDialogOpen(QStringLiteral("TFRMCONFIGEMAIL"), false, QString(), nullptr));
        EXPECT_TRUE(notifier->messages.isEmpty());
        EXPECT_TRUE(IsDialogOpen(QStringLiteral("tfrmconfigemail"), true, QStringLiteral("E-Mail-Konten"), &dialog));
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Dialog bereits geöffnet"));
        EXPECT_EQ(notifier->messages[0].text,
                  QStringLiteral("Der Dialog \"E-Mail-Konten\" ist bereits im Hintergrund geöffnet."));
        EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoInfo"));
        EXPECT_EQ(notifier->messages[0].owner, &dialog);
    }
    // The dialog was destroyed at the end of the block, so the same question is now answered with
    // false.
    EXPECT_FALSE(IsDialogOpen(QStringLiteral("TfrmConfigEmail"), false, QString(), nullptr));
}

TEST(SmallRoutines, RedrawSuspension)
{
    QWidget window;
    SetRedrawOff(&window);
    EXPECT_FALSE(window.updatesEnabled());
    SetRedrawOn(&window, true);
    EXPECT_TRUE(window.updatesEnabled());
    // Both routines accept a missing window.
    SetRedrawOff(nullptr);
    SetRedrawOn(nullptr, false);

    // The switch turns both routines into no-ops. Redraw is then disabled by hand, because only a
    // window that is already off can show that SetRedrawOn leaves it alone.
    KLNoSetRedraw = true;
    SetRedrawOff(&window);
    const bool stillOn = window.updatesEnabled();
    window.setUpdatesEnabled(false);
    SetRedrawOn(&window, false);
    const bool stillOff = !window.updatesEnabled();
    // Reset before the results are checked, as the switch is global and would affect later tests.
    KLNoSetRedraw = false;
    EXPECT_TRUE(stillOn);
    EXPECT_TRUE(stillOff);

    // charts only switch the redraw of a visible form
    QWidget form;
    auto *chart = new QWidget(&form);
    // The call is given the chart but acts on its form, and a form that is not yet visible stays
    // untouched.
    ChartBeginUpdate(chart);
    EXPECT_TRUE(form.updatesEnabled());
    form.show();
    ChartBeginUpdate(chart);
    EXPECT_FALSE(form.updatesEnabled());
    ChartEndUpdate(chart);
    EXPECT_TRUE(form.updatesEnabled());
}

// Date edits without limits of their own get 1.1.1900 to 1.1.2100; own limits stay.
TEST(FormStyle, DateEditLimits)
{
    QWidget form;
    auto *open = new QDateEdit(&form);
    auto *limited = new QDateEdit(&form);
    // A range that differs from Qt's default is taken as the form's own choice and kept.
    limited->setDateRange(QDate(2020, 1, 1), QDate(2030, 12, 31));
    ApplyFormStyle(&form, TKLFormStyleContext());
    EXPECT_EQ(open->minimumDate(), QDate(1900, 1, 1));
    EXPECT_EQ(open->maximumDate(), QDate(2100, 1, 1));
    EXPECT_EQ(limited->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(limited->maximumDate(), QDate(2030, 12, 31));
}

// The edits' buttons take their pictures of the GUI icon list (the calendar
// 16, the browse symbol 133) when the icon lists are there; a positive tag
// keeps the edit as it is; without a picture the file edits show "…".
TEST(FormStyle, EditButtonsTakeTheGuiIconListsPictures)
{
    // The index becomes the red part of the colour, so pictures 16 and 133 differ and a wrong
    // index is noticed. The remainder keeps the value within the range a colour allows.
    const auto picture = [](int index) {
        QPixmap pixmap(16, 16);
        pixmap.fill(QColor(index % 256, 40, 90));
        return pixmap;
    };
    enum Kind { Date, File, Folder };
    const struct {
        Kind kind;
        int tag;
        bool lists;
        int glyph;   // expected picture, -1 none
    } cases[] = {
        {Date, 0, true, 16},   {Date, 1, true, -1},   {Date, 0, false, -1}, {File, 0, true, 133},
        {Folder, 0, true, 133}, {File, 0, false, -1}, {Folder, 2, true, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " tag " << c.tag << " lists " << c.lists);
        // Installing the hook hands back the previous one. A null hook plays the case without icon
        // lists.
        const TKLGuiIconImageHook saved = KLGuiIconImageHook().set(c.lists ? TKLGuiIconImageHook(picture) : nullptr);
        QWidget form;
        QWidget *edit = c.kind == Date ? static_cast<QWidget *>(new TKLDateEdit(&form))
                        : c.kind == File ? new TKLFileNameEdit(&form)
                                         : new TKLDirectoryEdit(&form);
        KLSetComponentTag(edit, c.tag);
        ApplyFormStyle(&form, TKLFormStyleContext());
        // Put back as soon as the styling is done, before any check: the edits hold their pictures
        // by then and no longer need the hook.
        KLGuiIconImageHook().set(saved);
        // A folder edit is read as a file edit, which it derives from; only the date edit needs a
        // cast of its own.
        const QPixmap glyph = c.kind == Date ? static_cast<TKLDateEdit *>(edit)->ButtonGlyph()
                                             : static_cast<TKLFileNameEdit *>(edit)->ButtonGlyph();
        if (c.glyph < 0)
            EXPECT_TRUE(glyph.isNull());
        else
            EXPECT_EQ(glyph.toImage(), picture(c.glyph).toImage());
        if (c.kind == Date) {
            const auto *date = static_cast<TKLDateEdit *>(edit);
            // The positive tag also keeps the limits away, so the edit still has the minimum of an
            // untouched QDateEdit. Format and calendar popup hold in both cases, because they do
            // not depend on the styling.
            EXPECT_EQ(date->minimumDate(), c.tag > 0 ? QDateEdit().minimumDate() : QDate(1900, 1, 1));
            EXPECT_EQ(date->displayFormat(), QStringLiteral("dd.MM.yyyy"));
            EXPECT_TRUE(date->calendarPopup());
        } else {
            const auto *file = static_cast<TKLFileNameEdit *>(edit);
            EXPECT_EQ(file->IsDirectory(), c.kind == Folder);
            EXPECT_FALSE(file->ButtonAction()->icon().isNull());   // a picture or "…"
        }
    }
}

// The date edit draws its picture on the drop-down button.
TEST(ButtonEdits, DateEditDrawsItsPictureOnTheButton)
{
    TKLDateEdit edit;
    edit.resize(120, 24);
    edit.setDate(QDate(2026, 2, 3));
    // One solid colour, so a single pixel at the centre of the button tells whether the picture
    // was drawn.
    QPixmap glyph(10, 10);
    glyph.fill(QColor(200, 30, 30));
    edit.SetButtonGlyph(glyph);
    const QRect button = edit.ButtonRect();
    ASSERT_FALSE(button.isEmpty());
    EXPECT_GT(button.left(), edit.width() / 2);
    const QImage drawn = edit.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(button.center()), QColor(200, 30, 30));
    // An empty pixmap removes the picture, and the same pixel must then show something else.
    edit.SetButtonGlyph(QPixmap());
    EXPECT_NE(edit.grab().toImage().pixelColor(button.center()), QColor(200, 30, 30));
}

// The button opens the folder browser (or file dialog) at the text: a choice
// becomes the text, cancelling keeps it.
TEST(ButtonEdits, ButtonOpensTheDialogAtTheText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QString seenFolder;
    // The answer has to be arranged before the click: DoClick stays in the dialog's event loop
    // until it is closed, and the timer started here fires inside that loop.
    const auto answer = [&](bool accept, const QString &select) { test::answerFileDialog(accept, select, seenFolder); };
    TKLDirectoryEdit folder;
    folder.DialogTitle = QStringLiteral("Ablageordner");
    folder.setText(dir.path());
    answer(false, QString());
    // False reports that nothing was chosen. The folder seen by the driver shows that the dialog
    // opened at the text.
    EXPECT_FALSE(folder.DoClick());
    EXPECT_EQ(folder.text(), dir.path());
    EXPECT_EQ(seenFolder, QDir(dir.path()).absolutePath());
    answer(true, dir.filePath(QStringLiteral("sub")));
    // Goes through the button's action and not through DoClick, so the connection between the two
    // is tested as well.
    folder.ButtonAction()->trigger();
    EXPECT_EQ(folder.text(), QDir::cleanPath(dir.filePath(QStringLiteral("sub"))));

    TKLFileNameEdit file;
    file.Filter = QStringLiteral("CSV|*.csv");
    // The file is never created; its folder is still enough for the dialog to open there.
    file.setText(dir.filePath(QStringLiteral("liste.csv")));
    answer(false, QString());
    EXPECT_FALSE(file.DoClick());
    EXPECT_EQ(file.text(), dir.filePath(QStringLiteral("liste.csv")));
    EXPECT_EQ(seenFolder, QDir(dir.path()).absolutePath());
}
