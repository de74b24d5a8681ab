// The view "clients" of kl-viewhost: its printed list as PDF, read back with
// pdftotext, holds the title and every client of the sample data in the
// order the list shows them (by name, umlauts beside their vowels), each
// line starting with the client's number.
#include "viewhost_testdb.h"

#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace kl;

namespace {

TEST(ViewhostClients, ThePrintedListHoldsEveryClientInListOrder)
{
    // Checked before any database is made, so a machine without the tool skips the test instead of
    // failing it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    test::TestHome home;
    test::ViewhostDatabase db;
    // Both calls return an empty string on success and otherwise a text that the assertion prints.
    // Either failure ends the test, since the print below needs the filled database.
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/clients/clients_demo.sql")), QString());
    const QString pdf = db.dir() + QStringLiteral("/clients.pdf");
    const test::ToolRun run = test::runTool(
        KL_VIEWHOST_PATH, {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--now"),
                           QStringLiteral("2026-06-10T12:00"), QStringLiteral("--view"), QStringLiteral("clients"),
                           QStringLiteral("--print-pdf"), pdf});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // With -layout the columns stay apart as runs of spaces, which the pattern below needs to find
    // the end of a name. The final "-" sends the text to standard output, and so into text.out.
    const test::ToolRun text = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_EQ(text.code, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Kunden"))) << text.out.toStdString();

    // the lines of the clients: number, then the name up to the next wide gap
    const QRegularExpression line(QStringLiteral("^\\s*(20\\d\\d) (.+?)(\\s{2,}|$)"));
    QStringList printed;
    // Only lines that start with a number from 2000 to 2099, one space and a name count, so the
    // title and column heads drop out. The lazy name ends at the first gap of two or more blanks:
    // "2002 Bäckerei Brandt   x" yields "2002 Bäckerei Brandt". The leading \s* also takes the
    // form feed pdftotext puts before a new page.
    for (const QString &l : text.out.split(u'\n'))
        if (const QRegularExpressionMatch m = line.match(l); m.hasMatch())
            printed << m.captured(1) + u' ' + m.captured(2).trimmed();
    // The numbers are out of sequence on purpose of the name order: 2027 "Älteste" sorts as A
    // right after "Abele", and 2029 "Übersetzungsbüro" before "Uhrmacher". Plain code point order
    // would put all three umlaut initials after "Zander".
    const QStringList expected{
        QStringLiteral("2001 Abele Maschinenbau GmbH"),   QStringLiteral("2027 Älteste Brauerei Ahrens"),
        QStringLiteral("2002 Bäckerei Brandt"),           QStringLiteral("2003 Christiansen Logistik KG"),
        QStringLiteral("2004 Dörfler Elektrotechnik"),     QStringLiteral("2005 Eisenwerk Engel AG"),
        QStringLiteral("2006 Fischer & Partner Steuerberatung"), QStringLiteral("2007 Gärtnerei Grünwald"),
        QStringLiteral("2008 Hoffmann Bau GmbH"),          QStringLiteral("2009 Ingenieurbüro Imhof"),
        QStringLiteral("2010 Jansen Möbelhaus"),           QStringLiteral("2011 Krüger Druck & Medien"),
        QStringLiteral("2012 Lindner Reisen"),             QStringLiteral("2013 Meier Sanitär"),
        QStringLiteral("2014 Neumann Software GmbH"),      QStringLiteral("2015 Obst & Gemüse Ostermann"),
        QStringLiteral("2028 Öko-Hof Oberle"),             QStringLiteral("2016 Praxis Dr. Petersen"),
        QStringLiteral("2017 Quelle Getränke Quast"),      QStringLiteral("2018 Richter Immobilien"),
        QStringLiteral("2019 Schulz Autohaus"),            QStringLiteral("2030 Sonnenschein Kita e.V."),
        QStringLiteral("2020 Tischlerei Thiele"),          QStringLiteral("2029 Übersetzungsbüro Urban"),
        QStringLiteral("2021 Uhrmacher Ullrich"),          QStringLiteral("2022 Vogel Versicherungsmakler"),
        QStringLiteral("2023 Weber Textil GmbH"),          QStringLiteral("2024 Xaver Zimmerei"),
        QStringLiteral("2025 Yilmaz Feinkost"),            QStringLiteral("2026 Zander Kanzlei"),
    };
    // Comparing whole lists makes a missing, extra, repeated or swapped client fail.
    EXPECT_EQ(printed, expected) << text.out.toStdString();
}

} // namespace
