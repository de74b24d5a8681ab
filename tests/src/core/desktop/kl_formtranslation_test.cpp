/*
 * Builds small forms with German captions, runs KLTranslateFormBusinessTerms over them and
 * compares each caption with the expected wording for "Mandant". The fixture supplies the settings
 * and the switch that the translation depends on, so a test starts with it active and turns it off
 * itself if it needs to. The pass walks the form's widgets using a table of rows, one per kind of
 * widget, and marks the form through its component tag so that a second pass changes nothing. The
 * remaining tests cover the inactive state, plain string lists and rows added to the table at run
 * time.
 */
#include "kl_formtranslation.h"

#include "businessterms.h"
#include "kl_formstyle.h"
#include "kl_toolbuttons.h"
#include "sysconfiguration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace {

// Settings exist, the translation is on and clients are called "Mandant".
class FormTranslationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first, because the client term below is written into the settings that this
        // object provides.
        config = std::make_unique<ScopedKLConfig>();
        KLSetBusinessTranslationsEnabled(true);
        KLSysConfiguration()->BusinessTranslationsClient = btcMandant;
    }
    void TearDown() override
    {
        // The switch is set through a free function and does not belong to the fixture, so it is
        // turned off here for the tests that run afterwards.
        KLSetBusinessTranslationsEnabled(false);
        config.reset();
    }
    // A pointer, so that the settings live exactly from SetUp to TearDown.
    std::unique_ptr<ScopedKLConfig> config;
};

} // namespace

TEST_F(FormTranslationTest, CaptionsOfTheFormAndItsComponentsOnce)
{
    // Stops at once if the translation is off; otherwise each caption check below would fail for
    // that one reason.
    ASSERT_TRUE(KLBusinessTranslationsActive());
    QDialog form;
    form.setWindowTitle(QStringLiteral("Kunden"));
    auto *toolbar = new QToolBar(&form);
    TToolbuttonExtended *neu = KLAddToolbutton(toolbar, QStringLiteral("Neuer Kunde"), 1, 0,
                                               QStringLiteral("Kunde löschen"), true, {});
    QAction *find = toolbar->addAction(QStringLiteral("Kunden suchen"));
    auto *label = new QLabel(QStringLiteral("Kundenname:"), &form);
    auto *fixed = new QLabel(QStringLiteral("Kundenname"), &form);
    // Tag 1 exempts a component: this label keeps "Kundenname" while its untagged neighbour is
    // translated.
    KLSetComponentTag(fixed, 1);
    auto *settingsLabel = new QLabel(QStringLiteral("Kunden"), &form);
    // This label is exempt by its object name alone. It has the same text as other captions that
    // do change and carries no tag.
    settingsLabel->setObjectName(QStringLiteral("lbBusinesstranslationsClient"));
    auto *combo = new QComboBox(&form);
    combo->addItems({QStringLiteral("Alle"), QStringLiteral("Kunden"), QStringLiteral("Neuer Kunde")});
    // The item data and the current index are set so that a translation which cleared and refilled
    // the combo box would be noticed: 42 and index 1 have to survive.
    combo->setItemData(1, 42);
    combo->setCurrentIndex(1);
    auto *group = new QGroupBox(QStringLiteral("Kunden"), &form);
    auto *check = new QCheckBox(QStringLiteral("&Kunden zeigen"), group);
    auto *pages = new QTabWidget(&form);
    pages->addTab(new QWidget, QStringLiteral("Kunden"));
    auto *button = new QPushButton(QStringLiteral("Neuer Kunde"), &form);
    button->setToolTip(QStringLiteral("Kunden anlegen"));
    auto *edit = new QLineEdit(&form);
    edit->setPlaceholderText(QStringLiteral("Kundennummer"));
    auto *popup = new QMenu(&form);
    popup->addAction(QStringLiteral("Kunde löschen"));
    QMenu *sub = popup->addMenu(QStringLiteral("Kunden"));
    QAction *subItem = sub->addAction(QStringLiteral("Kunden"));
    auto *bar = new QMenuBar(&form);
    QAction *plainTop = bar->addAction(QStringLiteral("Kunden"));
    QMenu *barMenu = bar->addMenu(QStringLiteral("Kunden"));
    QAction *barItem = barMenu->addAction(QStringLiteral("Neuer Kunde"));

    KLTranslateFormBusinessTerms(&form);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Mandanten"));
    // The pass leaves tag 1 on the form itself, which is what makes the second call below do
    // nothing.
    EXPECT_EQ(KLComponentTag(&form), 1);
    EXPECT_EQ(neu->text(), QStringLiteral("Neuer Mandant"));
    EXPECT_EQ(neu->toolTip(), QStringLiteral("Mandant löschen"));
    EXPECT_EQ(find->text(), QStringLiteral("Mandanten suchen"));
    // Whole terms have their own wording: "Kundenname:" becomes "Mandant:", not "Mandantenname:",
    // whereas "Kundennummer" below becomes "Mandantennummer".
    EXPECT_EQ(label->text(), QStringLiteral("Mandant:"));
    EXPECT_EQ(fixed->text(), QStringLiteral("Kundenname"));
    EXPECT_EQ(settingsLabel->text(), QStringLiteral("Kunden"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Mandanten"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Neuer Mandant"));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->itemData(1).toInt(), 42);
    EXPECT_EQ(group->title(), QStringLiteral("Mandanten"));
    // The accelerator goes with the replaced word: "&Kunden" turns into "Mandanten" without the
    // ampersand.
    EXPECT_EQ(check->text(), QStringLiteral("Mandanten zeigen"));
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Mandanten"));
    EXPECT_EQ(button->text(), QStringLiteral("Neuer Mandant"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Mandanten anlegen"));
    EXPECT_EQ(edit->placeholderText(), QStringLiteral("Mandantennummer"));
    // popup menus: top-level items only
    EXPECT_EQ(popup->actions().at(0)->text(), QStringLiteral("Mandant löschen"));
    EXPECT_EQ(sub->menuAction()->text(), QStringLiteral("Mandanten"));
    EXPECT_EQ(subItem->text(), QStringLiteral("Kunden"));
    // menu bars: a top item without sub-items, else only the direct sub-items
    EXPECT_EQ(plainTop->text(), QStringLiteral("Mandanten"));
    EXPECT_EQ(barMenu->menuAction()->text(), QStringLiteral("Kunden"));
    EXPECT_EQ(barItem->text(), QStringLiteral("Neuer Mandant"));

    // once per form
    label->setText(QStringLiteral("Kunden"));
    // The label was set back to a translatable text, so if the form were walked again it would
    // read "Mandanten".
    KLTranslateFormBusinessTerms(&form);
    EXPECT_EQ(label->text(), QStringLiteral("Kunden"));
}

TEST_F(FormTranslationTest, NothingWhileInactive)
{
    // Undoes only the switch from SetUp; the settings and the client term stay in place, so the
    // switch alone decides here.
    KLSetBusinessTranslationsEnabled(false);
    QDialog form;
    form.setWindowTitle(QStringLiteral("Kunden"));
    auto *label = new QLabel(QStringLiteral("&Kunden"), &form);
    KLTranslateFormBusinessTerms(&form);
    // A null form is accepted and ignored.
    KLTranslateFormBusinessTerms(nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kunden"));
    EXPECT_EQ(label->text(), QStringLiteral("&Kunden"));
    // An inactive call must not mark the form, since a marked form is skipped by later calls.
    EXPECT_EQ(KLComponentTag(&form), 0);
}

TEST_F(FormTranslationTest, ItemListsKeepTheirLength)
{
    // The empty string in the middle has to keep its place, so that indexes into the list still
    // fit: three entries in, three out.
    const QStringList items{QStringLiteral("Kunden"), QString(), QStringLiteral("Alle")};
    EXPECT_EQ(KLTranslateBusinessTermList(items),
              (QStringList{QStringLiteral("Mandanten"), QString(), QStringLiteral("Alle")}));
    EXPECT_TRUE(KLTranslateBusinessTermList({}).isEmpty());
}

// Later modules add rows for their own widgets before the rows of base classes.
TEST_F(FormTranslationTest, RowsAddedByLaterModules)
{
    // Derived from QLabel without Q_OBJECT, so its meta object still reports QLabel. Both rows fit
    // a Note, and the order of the rows decides which one handles it.
    struct Note : QLabel {
        using QLabel::QLabel;
    };
    // The last argument names the row before which the new one is inserted. The static_cast in the
    // action relies on the matcher having accepted the object as a Note.
    KLRegisterFormTranslationRow({QStringLiteral("Note"), KLMatchClass<Note>(),
                                  [](QObject *c) { static_cast<Note *>(c)->setText(QStringLiteral("eigen")); }},
                                 QStringLiteral("QLabel"));
    const QStringList names = KLFormTranslationRowNames();
    EXPECT_LT(names.indexOf(QStringLiteral("Note")), names.indexOf(QStringLiteral("QLabel")));
    QWidget form;
    auto *note = new Note(QStringLiteral("Kunden"), &form);
    KLTranslateFormBusinessTerms(&form);
    // The text "eigen" shows that the new row handled the widget; the QLabel row would have made
    // "Mandanten" of it.
    EXPECT_EQ(note->text(), QStringLiteral("eigen"));
    // The table outlives this test. The name is registered again with a matcher that accepts no
    // object, so the empty action that goes with it is not called.
    KLRegisterFormTranslationRow({QStringLiteral("Note"), [](const QObject *) { return false; }, {}});
}
