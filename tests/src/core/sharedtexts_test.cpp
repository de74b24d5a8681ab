// The shared texts: the absence names with their abbreviations in order, the
// wordings exactly as the views show them (spelling included), the number
// formats left as they stand, and filling the placeholders.
#include "sharedtexts.h"

#include "kl_exceptions.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace Qt::StringLiterals;

TEST(SharedTexts, TheAbsenceNamesAndAbbreviationsInOrder)
{
    const QList<std::pair<QString, QString>> expected = {
        {u"Urlaub"_s, u"U"_s},
        {u"Urlaub ½"_s, u"U½"_s},
        {u"Krank"_s, u"K"_s},
        {u"Krank ½"_s, u"K½"_s},
        {u"Krank ohne AU"_s, u"KoB"_s},
        {u"Krank AU wird nachgeliefert"_s, u"KBn"_s},
        {u"Krankes Kind"_s, u"KK"_s},
        {u"Unbekannt"_s, u"?"_s},
        {u"Feiertag"_s, u"F"_s},
        {u"Feiertag ½"_s, u"F½"_s},
        {u"Kurzarbeit"_s, u"KUG"_s},
        {u"Kurzarbeit ½"_s, u"KUG½"_s},
        {u"Fortbildung"_s, u"FB"_s},
        {u"Berufsschule"_s, u"BS"_s},
        {u"Dienstreise"_s, u"DR"_s},
        {u"Dienstgang"_s, u"DG"_s},
        {u"Militär und Zivilschutz"_s, u"MZ"_s},
        {u"Zeitausgleich"_s, u"ZA"_s},
        {u"Zeitausgleich ½"_s, u"ZA½"_s},
        {u"Verfügungstag"_s, u"VT"_s},
        {u"Elternzeit"_s, u"Ez"_s},
        {u"Mutterschutz"_s, u"Ms"_s},
        {u"Todesfall"_s, u"UT"_s},
        {u"Umzug"_s, u"UU"_s},
        {u"Hochzeit"_s, u"UH"_s},
        {u"Geburt"_s, u"UG"_s},
        {u"Sonderurlaub"_s, u"SU"_s},
        {u"Unbezahlter Urlaub"_s, u"Uub"_s},    };
    const QList<TWTAbsenceText> pairs = WTAbsenceTexts();
    ASSERT_EQ(pairs.size(), 28);
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(pairs[i].name, expected[i].first) << i;
        EXPECT_EQ(pairs[i].abbreviation, expected[i].second) << i;
    }
    // The table opens with them, name and abbreviation alternating.
    EXPECT_EQ(KLText(TKLText::wtAbsUrlaub), u"Urlaub"_s);
    EXPECT_EQ(KLText(TKLText::wtAbsKurzUrlaub), u"U"_s);
    EXPECT_EQ(KLText(TKLText::wtAbsKurzUnbezahlterUrlaub), u"Uub"_s);
    EXPECT_EQ(KLSharedTexts()[55].text, u"Uub");
    EXPECT_EQ(KLSharedTexts()[56].text, u"Kommt");
}

TEST(SharedTexts, WordingsStandAsTheViewsShowThem)
{
    struct Case {
        TKLText id;
        QString text;
    };
    const Case cases[] = {
        {TKLText::wtEsExisitiertBereitsEinUrlaubskontoN,
         u"Es exisitiert bereits ein Urlaubskonto %d für Mitarbeiter \"%s\"."_s},
        {TKLText::wtEsExistiertKeinOffenesUrlaubskontoN, u"Es existiert kein offenes Urlaubskonto %d für Mitarbeiter \"%s\"."_s},
        {TKLText::wtFuerDenXIstBereitsDie,
         u"Für den %s ist bereits die Abwesenheit \"%s\" gesetzt.\r\n\r\nWollen Sie diese wirklich mit \"%s\" überschreiben?"_s},
        {TKLText::klFormatZahl, u"#.##0,00;[Rot]-#.##0,00"_s},
        {TKLText::klFormatWaehrung, u"€* #.##0,00;[Rot]€* -#.##0,00"_s},
        {TKLText::klFormatDatumUhrzeit, u"TT.MM.JJJJ hh:mm"_s},
        {TKLText::klFormatStunden, u"0,00 \"h\""_s},
        {TKLText::klXIstKeinGueltigesDatum, u"\"%s\" ist kein gültiges Datum."_s},
        {TKLText::klUnterschWaehrungen, u"Untersch.Währungen"_s},
        {TKLText::klUmDieAnzeigegeschwindigkeitZuErhoehenKoennen, u"Um die Anzeigegeschwindigkeit zu erhöhen können Sie z.B. \r\r- Den Datumsbereich einschränken. "_s},
        {TKLText::klDieMaximaleSeitenbreiteFuerDieSpaltenanzeige,
         u"Die maximale Seitenbreite für die Spaltenanzeige von %.2fcm wurde überschritten.\r\rBitte verwenden Sie den "
         u"kleinen Zeichensatz oder blenden Sie einige Spalten aus um den Report korrekt anzeigen zu können."_s},
        {TKLText::klProfDr, u"Prof. Dr."_s},
        {TKLText::klArbeitsgang4, u"Arbeitsgang"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLText(c.id), c.text) << KLSharedTexts()[size_t(c.id)].name;
    // Every declaration of the two units, the repeated wordings included.
    EXPECT_EQ(KLSharedTexts().size(), 520u);
    EXPECT_EQ(KLSharedTexts().back().text, u"Arbeitsgang");
}

TEST(SharedTexts, PlaceholdersAreFilledByTheCaller)
{
    EXPECT_EQ(KLFormatText(TKLText::klXIstKeinGueltigesDatum, {u"31.02."_s}), u"\"31.02.\" ist kein gültiges Datum."_s);
    EXPECT_EQ(KLFormatText(TKLText::wtEsExisitiertBereitsEinUrlaubskontoN, {2026, u"Max Muster"_s}),
              u"Es exisitiert bereits ein Urlaubskonto 2026 für Mitarbeiter \"Max Muster\"."_s);
    EXPECT_EQ(KLFormatText(u"Breite %.2fcm", {21.5}), u"Breite 21,50cm"_s);
    EXPECT_EQ(KLFormatText(u"100%% von %d", {3}), u"100% von 3"_s);
    // A format text is no placeholder text: it stays as it is.
    EXPECT_EQ(KLFormatText(TKLText::klFormatZahl, {}), u"#.##0,00;[Rot]-#.##0,00"_s);
}

TEST(SharedTexts, AMissingOrUnfitArgumentIsAClearError)
{
    EXPECT_THROW(KLFormatText(TKLText::klXIstKeinGueltigesDatum, {}), Exception);
    EXPECT_THROW(KLFormatText(u"%d Tage", {u"viele"_s}), Exception);
    EXPECT_THROW(KLFormatText(u"%x", {1}), Exception);
    EXPECT_THROW(KLFormatText(u"50%", {}), Exception);
}
