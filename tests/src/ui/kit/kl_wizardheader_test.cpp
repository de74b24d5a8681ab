#include "kl_wizardheader.h"

#include "klcurrentuser.h"
#include "kl_sysutils.h"
#include "kl_colors.h"
#include "kl_widgettest.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kl;

namespace {
// A dialog of 500 pixels with the header band at its top.
struct HeaderForm {
    QWidget form;
    TqvWizardheader *header;
    HeaderForm()
    {
        form.resize(500, 300);
        header = new TqvWizardheader(&form);
        form.show();
    }
};

class SingleUser {
public:
    explicit SingleUser(bool on) : m_was(KLIsSingleUser()) { KLSetSingleUser(on); }
    ~SingleUser() { KLSetSingleUser(m_was); }

private:
    bool m_was;
};
} // namespace

// A blank text leaves only the title, and the band is 36 pixels high.
TEST(WizardHeader, BlankTextGivesThirtySixPixels)
{
    HeaderForm f;
    f.header->SetTitel(QStringLiteral("Projekt bearbeiten"));
    f.header->SetText({QStringLiteral("Wählen Sie die Einstellungen für das Projekt.")});
    EXPECT_GT(f.header->height(), 36);
    EXPECT_TRUE(f.header->TextLabel()->isVisible());
    for (const QStringList &blank : {QStringList{}, QStringList{QStringLiteral("   ")}, QStringList{QString(), QString()}}) {
        f.header->SetText(blank);
        EXPECT_EQ(f.header->height(), 36);
        EXPECT_FALSE(f.header->TextLabel()->isVisible());
        EXPECT_TRUE(f.header->TitleLabel()->isVisible());
    }
    EXPECT_EQ(f.header->width(), 500);
}

// Title 8 pixels from the top, the text right under it; without a title the
// text moves 8 pixels down from the top.
TEST(WizardHeader, TextMarginsFollowTheTitle)
{
    HeaderForm f;
    f.header->SetTitel(QStringLiteral("Titel"));
    f.header->SetText({QStringLiteral("Zeile eins"), QStringLiteral("Zeile zwei"), QString()});
    EXPECT_EQ(f.header->TitleLabel()->y(), 8);
    EXPECT_EQ(f.header->TextLabel()->y(), f.header->TitleLabel()->geometry().bottom() + 1 + 8);
    EXPECT_EQ(f.header->TextLabel()->text(), QStringLiteral("Zeile eins\nZeile zwei"));
    EXPECT_EQ(f.header->height(), f.header->TextLabel()->geometry().bottom() + 1 + 12);
    f.header->SetTitel(QStringLiteral("  "));
    EXPECT_FALSE(f.header->TitleLabel()->isVisible());
    EXPECT_EQ(f.header->TextLabel()->y(), 8);
}

// Each icon type shows its picture until a glyph replaces it.
TEST(WizardHeader, TypeIcons)
{
    HeaderForm f;
    for (const TqvIcontyp typ : {itInfo, itWarning, itHint, itInfoSmall, itWarningSmall, itHintSmall}) {
        f.header->SetTyp(typ);
        ASSERT_NE(f.header->ImageControl(), nullptr) << WizardHeaderIconResource(typ).toStdString();
        EXPECT_TRUE(f.header->ImageControl()->isVisible());
        EXPECT_EQ(f.header->ImageControl()->size(), QSize(32, 32));
    }
    f.header->SetTyp(itNone);
    EXPECT_EQ(f.header->ImageControl(), nullptr);
}

// A glyph on the right narrows the labels; switched off, the title takes the full width.
TEST(WizardHeader, GlyphPlacesAndHides)
{
    HeaderForm f;
    QPixmap glyph(32, 32);
    glyph.fill(Qt::darkGreen);
    f.header->SetTyp(itWarning);
    f.header->SetGlyph(glyph);
    EXPECT_EQ(f.header->Typ(), itNone);
    ASSERT_NE(f.header->ImageControl(), nullptr);
    EXPECT_EQ(f.header->ImageControl()->geometry(), QRect(500 - 32 - 8, 8, 32, 32));
    EXPECT_EQ(f.header->TitleLabel()->width(), 500 - 8 - (32 + 8));
    f.header->SetGlyphPos(gpLeft);
    EXPECT_EQ(f.header->TitleLabel()->x(), 8 + 32 + 8);
    f.header->SetGlyphShow(false);
    EXPECT_EQ(f.header->TitleLabel()->x(), 8);
    EXPECT_EQ(f.header->TitleLabel()->width(), 500 - 16);
    f.header->SetGlyph(QPixmap());
    EXPECT_EQ(f.header->ImageControl(), nullptr);
}

// The picture of the band for a person to look at.
TEST(WizardHeader, Screenshot)
{
    HeaderForm f;
    f.header->SetTitel(QStringLiteral("Neuer Mitarbeiter"));
    f.header->SetText({QStringLiteral("Geben Sie die Stammdaten des Mitarbeiters ein. Die Personalnummer muss "
                                      "eindeutig sein; Änderungen gelten ab dem gewählten Datum.")});
    f.header->SetTyp(itInfo);
    ASSERT_NE(f.header->ImageControl(), nullptr);
    kl::test::saveScreenshot(*f.header, QStringLiteral("kit_wizard_header"));
    f.header->SetText({});
    kl::test::saveScreenshot(*f.header, QStringLiteral("kit_wizard_header_blank_text"));
}

// Before AssignValues every date and name shows "-"; a single-user
// installation has no names column and starts 102 pixels wide.
TEST(ObjectInfoCreated, DashesBeforeValuesAndColumnsByInstallation)
{
    {
        SingleUser multi(false);
        TqvKLObjectInfoCreated info;
        ASSERT_TRUE(info.HasNamesColumn());
        QStringList texts;
        for (QLabel *label : info.Labels())
            texts << label->text();
        EXPECT_EQ(texts, (QStringList{QStringLiteral("Erstellt:"), QStringLiteral("-"), QStringLiteral("-"),
                                      QStringLiteral("Geändert:"), QStringLiteral("-"), QStringLiteral("-")}));
        EXPECT_EQ(info.Labels()[1]->toolTip(), QStringLiteral("-"));
        EXPECT_EQ(info.height(), 44);
    }
    {
        SingleUser single(true);
        TqvKLObjectInfoCreated info;
        EXPECT_FALSE(info.HasNamesColumn());
        QStringList texts;
        for (QLabel *label : info.Labels())
            texts << label->text();
        EXPECT_EQ(texts, (QStringList{QStringLiteral("Erstellt:"), QStringLiteral("-"), QStringLiteral("Geändert:"),
                                      QStringLiteral("-")}));
        const QFontMetrics metrics(info.font());
        EXPECT_EQ(info.width(), metrics.horizontalAdvance(QStringLiteral("Geändert:")) + 4
                                    + metrics.horizontalAdvance(QStringLiteral("-")) + 4 + 10);
    }
}

// AssignValues shows the dates, the names of the keys and a dash for what is
// not there; the header then shows the panel at its right edge.
TEST(ObjectInfoCreated, AssignValuesShowsDatesAndNames)
{
    SingleUser multi(false);
    const TKLCurrentUser before = KLCurrentUser();
    TKLCurrentUser me;
    me.userNr = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    me.displayName = QStringLiteral("Jürgen Weiß");
    KLSetCurrentUser(me);

    HeaderForm f;
    delete f.header;
    auto *header = new TqvKLWizardHeader(&f.form);
    header->show();
    EXPECT_FALSE(header->ObjectInfo()->isVisible());
    TDateTime created = 0;
    ASSERT_TRUE(TryStrToDate(QStringLiteral("03.02.2026"), created));
    header->AssignValues(created + 0.5, me.userNr, 0, QString());
    const QList<QLabel *> labels = header->ObjectInfo()->Labels();
    EXPECT_EQ(labels[1]->text(), QStringLiteral("03.02.2026"));
    EXPECT_EQ(labels[1]->toolTip(), QStringLiteral("Dienstag, 03.02.2026 12:00:00"));
    EXPECT_EQ(labels[2]->toolTip(), QStringLiteral("Jürgen Weiß"));
    EXPECT_EQ(labels[4]->text(), QStringLiteral("-"));
    EXPECT_EQ(labels[5]->text(), QStringLiteral("-"));
    EXPECT_TRUE(header->ObjectInfo()->isVisible());
    EXPECT_EQ(header->ObjectInfo()->geometry().right(), header->width() - 1);
    EXPECT_EQ(header->ObjectInfo()->y(), (header->height() - 44) / 2);
    // Greyed (disabled) but readable on the band: the darkest drawn pixel of
    // the info contrasts at least 4.5 : 1 with the band's colour.
    const QColor band = header->palette().color(QPalette::Window);
    for (QLabel *label : labels) {
        EXPECT_FALSE(label->isEnabled());
        EXPECT_GE(KLContrastRatio(label->palette().color(QPalette::Disabled, QPalette::WindowText), band), 4.5);
    }
    const QImage info = header->grab(header->ObjectInfo()->geometry()).toImage();
    double strongest = 1;
    for (int y = 0; y < info.height(); ++y)
        for (int x = 0; x < info.width(); ++x)
            strongest = std::max(strongest, KLContrastRatio(info.pixelColor(x, y), band));
    EXPECT_GE(strongest, 4.5);
    kl::test::saveScreenshot(*header, QStringLiteral("kit_wizard_header_objectinfo"));
    KLSetCurrentUser(before);
}

// The side panel: defaults, the gradient from its colour to the scaled one,
// the glyph centred 16 pixels below the top.
TEST(DialogPanel, DefaultsGradientAndGlyph)
{
    TqvDialogPanel panel;
    EXPECT_EQ(panel.Color(), 0xE6A17Fu);
    EXPECT_EQ(panel.Gradient(), gtTheme);
    EXPECT_DOUBLE_EQ(panel.GradientFactor(), 0.5);
    EXPECT_EQ(panel.size(), QSize(65, 200));
    QImage glyph(21, 21, QImage::Format_ARGB32);
    glyph.fill(Qt::white);
    panel.SetGlyph(glyph);
    EXPECT_EQ(panel.GlyphPos(), QPoint(22, 16));
    panel.SetGradient(gtVertical);
    panel.show();
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixel(32, 26), qRgb(255, 255, 255));
    // Each row in the colour of the gradient line drawn last at or above it.
    const QList<TGradientLine> lines =
        GradientLines(200, gtVertical, {0xE6A17F, ScaleColorBrightnessClamped(0xE6A17F, 0.5)});
    auto rowColour = [&](int y) {
        TColor colour = 0;
        for (const TGradientLine &line : lines)
            if (line.offset <= y)
                colour = line.color;
        return KLColorFromStored(colour).rgb();
    };
    EXPECT_EQ(image.pixel(10, 3), rowColour(3));
    EXPECT_EQ(image.pixel(10, 196), rowColour(196));
    EXPECT_NE(image.pixel(10, 3), image.pixel(10, 196));
    kl::test::saveScreenshot(panel, QStringLiteral("kit_dialog_panel"));
}
