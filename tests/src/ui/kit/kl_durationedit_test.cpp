// The duration edit: formatting within the limits, the preset lists, the key
// filter, the entry modes; then the widget driven with keys and focus.
#include "kl_durationedit.h"

#include "kl_buttonedit.h"
#include "kl_hintwindow.h"
#include "kl_typekeys.h"
#include "kl_widgettest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::typeKey;

namespace {

TKLDurationFormat format(TqvKLEditDurationDisplaymode mode, int minimum = 0, int maximum = 0,
                         TqvKLEditDurationListmode list = kldlmPause)
{
    TKLDurationFormat f;
    f.displaymode = mode;
    f.minutesMinimum = minimum;
    f.minutesMaximum = maximum;
    f.listmode = list;
    return f;
}

void typeText(QWidget *target, const QString &text)
{
    for (const QChar c : text)
        typeKey(target, c == u' ' ? Qt::Key_Space : c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
}

} // namespace

// The limits apply before the zero test; lead times say "vorher".
TEST(DurationFormat, LimitsDisplayFormsAndLeadTime)
{
    const struct {
        TKLDurationFormat format;
        int minutes;
        const char16_t *text;
    } cases[] = {
        {format(klddmTextualMinutes, 0, 480), 600, u"480 min."},
        {format(klddmTextualMinutes, 30, 0), 0, u"30 min."},
        {format(klddmTextualMinutes), 0, u""},
        {format(klddmTextualMinutes, 0, 0, kldlmLeadTime), 30, u"30 min. vorher"},
        {format(klddmTextualShort), 45, u"45 min."},
        {format(klddmTextualLong), 45, u"45 Minuten"},
        {format(klddmTextualLong), 150, u"2:30 Stunden"},
        {format(klddmTextualHours), 90, u"1,50 h"},
        {format(klddmTime), 150, u"2:30"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLFormatDuration(c.minutes, c.format), QString::fromUtf16(c.text)) << c.minutes;
    TKLDurationFormat zeroShown = format(klddmTextualMinutes);
    zeroShown.showEmptyStringWhenZero = false;
    EXPECT_EQ(KLFormatDuration(0, zeroShown), QStringLiteral("0 min."));
}

// A bare number: hours, minutes, or by the borderline; unreadable text is 0;
// the lead-time word is read over.
TEST(DurationFormat, EntryModesReadTheText)
{
    const struct {
        const char *text;
        TqvKLEditDurationEntrymode mode;
        int borderline, minutes;
    } cases[] = {
        {"90", kldemMinutes, 0, 90},        {"90", kldemHours, 0, 5400},
        {"8", kldemUseBorderline, 10, 8},   {"12", kldemUseBorderline, 10, 720},
        {"1,5", kldemMinutes, 0, 90},       {"2h 30m", kldemHours, 0, 150},
        {"30 min. vorher", kldemHours, 0, 30}, {"Quatsch", kldemHours, 0, 0},
        {"", kldemHours, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLDurationTextMinutes(QString::fromUtf8(c.text), c.mode, c.borderline), c.minutes) << c.text;
}

// The presets lie within the limits; the zero entry is always there; at least 8 rows drop down.
TEST(DurationFormat, PresetListsKeepTheLimits)
{
    const QStringList pause = KLDurationPresets(format(klddmTextualMinutes, 0, 60));
    EXPECT_EQ(pause, QStringList({QString(), QStringLiteral("5 min."), QStringLiteral("10 min."),
                                  QStringLiteral("15 min."), QStringLiteral("30 min."), QStringLiteral("45 min."),
                                  QStringLiteral("60 min.")}));
    EXPECT_EQ(KLDurationDropDownCount(pause.size()), 8);
    EXPECT_EQ(KLDurationDropDownCount(12), 12);
    // No zero entry in the remind-again list; the minimum keeps the zero entry.
    const QStringList remind = KLDurationPresets(format(klddmTextualMinutes, 30, 0, kldlmRemindAgain));
    EXPECT_EQ(remind.first(), QStringLiteral("30 min."));
    EXPECT_EQ(remind.size(), 7);
    EXPECT_EQ(KLDurationPresets(format(klddmTextualMinutes, 30, 0)).first(), QStringLiteral("30 min."));
    EXPECT_EQ(KLDurationPresets(format(klddmTextualMinutes, 0, 0, kldlmEstimatedLong)).size(), 7);
}

TEST(DurationFormat, KeyFilter)
{
    const struct {
        const char *text;
        char key;
        bool accepted;
    } cases[] = {
        {"1,5", '.', false}, {"1", ',', true},   {"8h", '.', false}, {"8h", 'h', false}, {"8", 'h', true},
        {"-5", '-', false},  {"", '-', true},    {"2:3", ' ', false}, {"8h", ' ', true}, {"8h ", ' ', false},
        {"", 'x', false},    {"1,5", 'h', false}, {"8h", 'm', true}, {"8", 'H', false}, {"8", '\b', true},
        {"2", ':', true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLDurationKeyAccepted(QString::fromLatin1(c.text), QChar::fromLatin1(c.key)), c.accepted)
            << c.text << " + '" << c.key << "'";
}

// A refused key leaves the text, sets the hint and shows it at the control.
TEST(DurationEdit, RefusedKeyShowsWrongInput)
{
    QWidget form;
    TqvKLEditDuration edit(&form);
    edit.setDisplaymode(klddmTextualMinutes);
    form.show();
    edit.setEditText(QStringLiteral("1,5"));
    typeKey(&edit, Qt::Key_Period, QStringLiteral("."));
    EXPECT_EQ(edit.currentText(), QStringLiteral("1,5"));
    EXPECT_EQ(edit.toolTip(), QStringLiteral("Falsche Eingabe   "));
    bool shown = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *note = dynamic_cast<TqvHintwindow *>(w); note && note->isVisible())
            shown = note->caption().contains(QStringLiteral("Falsche Eingabe"));
    EXPECT_TRUE(shown);
    ReleaseAllHintwindows();
    typeKey(&edit, Qt::Key_H, QStringLiteral("h"));
    EXPECT_EQ(edit.currentText(), QStringLiteral("1,5"));
    // An accepted key goes into the text.
    edit.setEditText(QStringLiteral("8h"));
    typeKey(&edit, Qt::Key_Space, QStringLiteral(" "));
    typeText(&edit, QStringLiteral("30m"));
    EXPECT_EQ(edit.currentText(), QStringLiteral("8h 30m"));
    EXPECT_EQ(edit.MinutesTotal(), 510);
}

// Writers clamp and show the display form; Enter and leaving normalise; an
// unreadable text gives the zero form.
TEST(DurationEdit, WritersAndNormalising)
{
    QWidget form;
    TqvKLEditDuration edit(&form);
    edit.setDisplaymode(klddmTextualMinutes);
    edit.setMinutesMaximum(480);
    edit.setMinutesTotal(600);
    EXPECT_EQ(edit.currentText(), QStringLiteral("480 min."));
    edit.setMinutesMaximum(0);
    edit.setMinutesDecimal(2.5);
    EXPECT_EQ(edit.MinutesTotal(), 150);
    EXPECT_EQ(edit.Hours(), 2);
    EXPECT_EQ(edit.Minutes(), 30);
    EXPECT_DOUBLE_EQ(double(edit.Time()), 2.5 / 24.0);

    edit.setListmode(kldlmLeadTime);
    edit.setMinutesTotal(30);
    EXPECT_EQ(edit.currentText(), QStringLiteral("30 min. vorher"));
    EXPECT_EQ(edit.MinutesTotal(), 30);

    edit.setListmode(kldlmPause);
    edit.setEntrymode(kldemUseBorderline);
    edit.setEntryBorderline(10);
    edit.setEditText(QStringLiteral("12"));
    typeKey(&edit, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(edit.currentText(), QStringLiteral("720 min."));

    edit.setEditText(QStringLiteral("Quatsch"));
    EXPECT_EQ(edit.MinutesTotal(), 0);
    edit.NormalizeText();
    EXPECT_EQ(edit.currentText(), QString());
}

// The list follows the list mode and the limits; the drop-down shows at least 8 rows.
TEST(DurationEdit, PresetListOfTheWidget)
{
    TqvKLEditDuration edit;
    edit.setDisplaymode(klddmTextualMinutes);
    edit.setMinutesMaximum(60);
    edit.setListmode(kldlmPause);
    ASSERT_EQ(edit.count(), 7);
    EXPECT_EQ(edit.itemText(0), QString());
    EXPECT_EQ(edit.itemText(6), QStringLiteral("60 min."));
    EXPECT_EQ(edit.maxVisibleItems(), 8);
}

// Required and empty on leaving: yellow; typing gives the remembered colour back.
TEST(ButtonEdit, RequiredColourOnLeavingAndTyping)
{
    QWidget form;
    TMFButtonEdit edit(&form);
    QLineEdit other(&form);
    other.move(0, 40);
    const QColor window = form.palette().color(QPalette::Base);
    edit.setRequired(true);
    EXPECT_EQ(edit.Color(), QColor(255, 255, 0));
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(form.isActiveWindow());
    edit.setFocus();
    EXPECT_EQ(edit.Color(), window);   // focused colour: the window colour by default
    other.setFocus();
    EXPECT_EQ(edit.Color(), QColor(255, 255, 0));
    edit.setFocus();
    typeKey(&edit, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(edit.text(), QStringLiteral("a"));
    EXPECT_EQ(edit.Color(), window);
    edit.Clear();
    EXPECT_EQ(edit.Color(), QColor(255, 255, 0));
    // A line style outside the underline style changes nothing.
    edit.setLineStyle(bsLowered);
    EXPECT_EQ(edit.LineStyle(), bsRaised);
}

// The button runs the handler with the edit dropped down; it follows the enabled state.
TEST(ButtonEdit, ButtonClickAndGlyphs)
{
    QWidget form;
    TMFButtonEdit edit(&form);
    edit.resize(120, 22);
    edit.setGlyphStyle(gsEllipsis);
    bool droppedDuringClick = false;
    edit.setOnButtonClick([&](TMFCustomButtonEdit *e) { droppedDuringClick = e->DroppedDown(); });
    form.show();
    edit.Button()->click();
    EXPECT_TRUE(droppedDuringClick);
    EXPECT_FALSE(edit.DroppedDown());
    EXPECT_EQ(edit.Button()->width(), 21);
    edit.setEnabled(false);
    EXPECT_FALSE(edit.Button()->isEnabled());
    edit.setEnabled(true);
    edit.setFirstCharUpperCase(true);
    edit.setFocus();
    typeKey(&edit, Qt::Key_M, QStringLiteral("m"));
    typeKey(&edit, Qt::Key_M, QStringLiteral("m"));
    EXPECT_EQ(edit.text(), QStringLiteral("Mm"));
}

// Pictures of the edits for a person to look at: the box, 2D and underline
// looks of the button edit with their glyphs, a required empty edit, and the
// duration edit with its list dropped down.
TEST(ButtonEdit, PicturesOfTheEdits)
{
    QWidget form;
    form.resize(300, 230);
    const struct {
        TEditStyle style;
        TGlyphStyle glyph;
        const char *text;
        bool required;
    } rows[] = {
        {esCtl3D, gsDate, "05.03.2026", false},   {esCtl2D, gsEllipsis, "Projekt Nord", false},
        {esUnderline, gsSearch, "Suche", false},  {esCtl3D, gsDropDown, "", true},
        {esCtl3D, gsTime, "08:30", false},
    };
    int y = 8;
    for (const auto &r : rows) {
        auto *edit = new TMFButtonEdit(&form);
        edit->setGeometry(8, y, 160, 24);
        edit->setEditStyle(r.style);
        edit->setGlyphStyle(r.glyph);
        edit->setText(QString::fromUtf8(r.text));
        edit->setRequired(r.required);
        y += 30;
    }
    auto *duration = new TqvKLEditDuration(&form);
    duration->setGeometry(176, 8, 116, 24);
    duration->setDisplaymode(klddmTextualShort);
    duration->setMinutesTotal(90);
    form.show();
    EXPECT_EQ(duration->currentText(), QStringLiteral("1:30 h"));
    kl::test::saveScreenshot(form, QStringLiteral("kit_button_and_duration_edits"));
    duration->showPopup();
    QApplication::processEvents();
    QWidget *popup = duration->view()->window();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(duration->itemText(1), QStringLiteral("5 min."));   // the list follows the display form
    kl::test::saveScreenshot(*popup, QStringLiteral("kit_duration_edit_list"));
    duration->hidePopup();
}
