// The caption lines of the user-defined fields: the hidden marker, default
// captions, stored lines and the trees told about a change.
#include "kl_userdefinedfieldsrules.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(UserdefinedFieldsRules, OnlyTheLeadingMarkerHidesAndLeavesTheCaption)
{
    // Just one underscore is taken off, so __doppelt becomes a hidden _doppelt. An empty line
    // counts as visible with an empty caption, while a lone underscore is hidden with an empty
    // caption.
    const struct {
        const char *line;
        const char *caption;
        bool visible;
    } cases[] = {{"Kostenstelle", "Kostenstelle", true}, {"_Projekt_Nr", "Projekt_Nr", false},
                 {"Ref_Code", "Ref_Code", true},         {"__doppelt", "_doppelt", false},
                 {"", "", true},                         {"_", "", false}};
    for (const auto &c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(KLUserdefCaption(line), QString::fromUtf8(c.caption)) << c.line;
        EXPECT_EQ(KLUserdefLineVisible(line), c.visible) << c.line;
        // Taking a line apart and joining it again must give the same line, or captions would
        // change with every save.
        EXPECT_EQ(KLUserdefLine(KLUserdefCaption(line), c.visible), line) << "a line survives reading and storing";
    }
    EXPECT_EQ(KLUserdefDefaultCaption(4), QStringLiteral("Benutzerfeld 4"));
    EXPECT_EQ(KLUserdefListKey(QStringLiteral("projects")), QStringLiteral("userfields_projects"));
}

TEST(UserdefinedFieldsRules, TablesWithColumnsInTreesNameTheirEntityType)
{
    // Clients with a capital shows that case does not matter in the table name. For the two tables
    // without tree columns the type is a filler and is not compared.
    const struct {
        const char *table;
        bool told;
        TKLItemType type;
    } cases[] = {{"clients", true, klitClient},         {"projects", true, klitProject},
                 {"projectitems", true, klitProjectItem}, {"contacts", true, klitContact},
                 {"todos", true, klitTodo},             {"Clients", true, klitClient},
                 {"invoices", false, klitClient},       {"quotes", false, klitClient}};
    for (const auto &c : cases) {
        TKLItemType type = klitClient;
        EXPECT_EQ(KLUserdefItemType(QString::fromUtf8(c.table), type), c.told) << c.table;
        if (c.told) {
            EXPECT_EQ(type, c.type) << c.table;
        }
    }
}

#include "kl_userdefinedfields.h"

#include <QLineEdit>

TEST(UserdefinedFieldsPanel, WithoutDatabaseFieldsAreBuiltHiddenAndValuesStillWork)
{
    TqvKLUserdefinedFields panel;
    panel.SetTablename(QStringLiteral("clients"));
    panel.SetFieldCount(12);
    EXPECT_EQ(panel.FieldCount(), 10) << "ten fields at most";
    // Field numbers run from 1 to 10, so 10 is the last one that holds a value, while 0 and 11
    // below give no edit and an empty text.
    panel.SetUserFieldValue(10, QStringLiteral("x"));
    EXPECT_EQ(panel.GetUserFieldValue(10), QStringLiteral("x"));
    EXPECT_EQ(panel.GetUserFieldControl(10)->maxLength(), 80);
    EXPECT_EQ(panel.GetUserFieldControl(0), nullptr);
    EXPECT_TRUE(panel.GetUserFieldValue(11).isEmpty());
    panel.SetReadOnly(true);
    // The options are passed as bits, hence the shift. Setting them afterwards must not undo the
    // read-only state.
    panel.SetOptions(1u << klufNone);
    EXPECT_TRUE(panel.GetUserFieldControl(3)->isReadOnly());
    for (int n = 1; n <= 10; ++n)
        EXPECT_FALSE(panel.FieldShown(n)) << n;
    EXPECT_FALSE(panel.OpenUserdefMenu(QPoint())) << "no right without a database";
}

TEST(UserdefinedFieldsPanel, PlainScrollBoxHasNoFrameAndThePanelColour)
{
    TqvScrollBox box;
    EXPECT_EQ(box.frameShape(), QFrame::NoFrame);
    // A resizable content widget follows the size of the box, and the window role gives the box
    // the colour of its surroundings instead of that of an input field.
    EXPECT_TRUE(box.widgetResizable());
    EXPECT_EQ(box.backgroundRole(), QPalette::Window);
}
