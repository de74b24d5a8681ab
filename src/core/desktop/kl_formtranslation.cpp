/*
 * Walks a form's components and replaces each text it finds with its business-term translation.
 * The first table row that fits a component's class supplies the function that reads and rewrites
 * its texts. The table is shared by the whole program and filled with the built-in rows on first
 * use; further rows can be registered at run time. A tag on the form itself records that the pass
 * has run, so a second call does nothing.
 */
#include "kl_formtranslation.h"

#include "businessterms.h"
#include "kl_formstyle.h"
#include "kl_toolbarflow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace kl {

namespace {

QString tr(const QString &text)
{
    return KLTranslateBusinessTerms(text);
}

void translateActionText(QAction *action)
{
    if (action->isSeparator())
        return;
    action->setText(tr(action->text()));
}

// A menu that is the sub-menu of another menu or of a menu bar.
bool isSubMenu(const QMenu *menu)
{
    // A sub-menu's own action sits in its parent, so the parent appears among the objects
    // associated with that action. A menu held only by a tool button still counts as a popup.
    for (const QObject *holder : menu->menuAction()->associatedObjects())
        if (qobject_cast<const QMenu *>(holder) || qobject_cast<const QMenuBar *>(holder))
            return true;
    return false;
}

template <typename T> TKLFormTranslationRow row(const char *name, std::function<void(T *)> translate)
{
    // The static_cast checks nothing at run time; it relies on KLMatchClass<T>() letting only
    // components of class T reach the function.
    return {QString::fromLatin1(name), KLMatchClass<T>(),
            [translate = std::move(translate)](QObject *component) { translate(static_cast<T *>(component)); }};
}

std::vector<TKLFormTranslationRow> translationBuiltInRows()
{
    std::vector<TKLFormTranslationRow> rows;
    rows.push_back(row<QToolBar>("QToolBar", [](QToolBar *toolbar) {
        const auto translateButton = [](QToolButton *button) {
            button->setText(tr(button->text()));
            button->setToolTip(tr(button->toolTip()));
        };
        for (QAction *action : toolbar->actions()) {
            QWidget *widget = toolbar->widgetForAction(action);
            if (auto *strip = dynamic_cast<TKLToolbarStrip *>(widget)) {   // the buttons in rows
                for (QWidget *w : strip->Buttons())
                    if (auto *button = qobject_cast<QToolButton *>(w))
                        translateButton(button);
            } else if (auto *button = qobject_cast<QToolButton *>(widget); button && button->defaultAction() != action) {
                // A button made by the tool bar for an action has that action as its default
                // action and takes its texts from it, so there the action is translated instead,
                // in the branch below.
                translateButton(button);   // a button placed as a widget
            } else if (!action->isSeparator()) {
                action->setText(tr(action->text()));
                action->setToolTip(tr(action->toolTip()));
            }
        }
    }));
    rows.push_back(row<QLabel>("QLabel", [](QLabel *label) {
        if (KLComponentTag(label) != 1)
            label->setText(tr(label->text()));
    }));
    rows.push_back(row<QMenu>("QMenu", [](QMenu *menu) {
        // The QMenuBar row translates the items of its direct sub-menus itself; without this test
        // they would be translated twice.
        if (isSubMenu(menu))
            return;
        for (QAction *action : menu->actions())
            translateActionText(action);
    }));
    rows.push_back(row<QMenuBar>("QMenuBar", [](QMenuBar *bar) {
        for (QAction *action : bar->actions()) {
            if (QMenu *sub = action->menu()) {
                for (QAction *item : sub->actions())
                    translateActionText(item);
            } else {
                translateActionText(action);
            }
        }
    }));
    rows.push_back(row<QComboBox>("QComboBox", [](QComboBox *box) {
        if (KLComponentTag(box) == 1)
            return;
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        const QStringList translated = KLTranslateBusinessTermList(items);
        // Writing back only on a difference spares an untouched box the change notices of its
        // model.
        if (translated == items)
            return;
        const int selected = box->currentIndex();
        for (int i = 0; i < box->count(); ++i)
            box->setItemText(i, translated.value(i));
        box->setCurrentIndex(selected);
    }));
    rows.push_back(row<QGroupBox>("QGroupBox", [](QGroupBox *box) { box->setTitle(tr(box->title())); }));
    rows.push_back(row<QCheckBox>("QCheckBox", [](QCheckBox *box) { box->setText(tr(box->text())); }));
    rows.push_back(row<QRadioButton>("QRadioButton", [](QRadioButton *button) { button->setText(tr(button->text())); }));
    rows.push_back(row<QTabWidget>("QTabWidget", [](QTabWidget *pages) {
        for (int i = 0; i < pages->count(); ++i)
            pages->setTabText(i, tr(pages->tabText(i)));
    }));
    rows.push_back(row<QPushButton>("QPushButton", [](QPushButton *button) {
        button->setText(tr(button->text()));
        button->setToolTip(tr(button->toolTip()));
    }));
    // Does nothing on purpose: a status bar keeps its words, and the row name stays available as a
    // position for `before`.
    rows.push_back(row<QStatusBar>("QStatusBar", [](QStatusBar *) {}));
    rows.push_back(row<QLineEdit>("QLineEdit", [](QLineEdit *edit) {
        edit->setToolTip(tr(edit->toolTip()));
        edit->setPlaceholderText(tr(edit->placeholderText()));
    }));
    return rows;
}

TKLClassRows<TKLFormTranslation> &translationRowTable()
{
    // Built on the first call, so rows can be registered even from the static initialisers of
    // other units.
    static TKLClassRows<TKLFormTranslation> table(translationBuiltInRows());
    return table;
}

} // namespace

void KLRegisterFormTranslationRow(TKLFormTranslationRow row, const QString &before)
{
    translationRowTable().add(std::move(row), before);
}

QStringList KLFormTranslationRowNames()
{
    return translationRowTable().names();
}

QStringList KLTranslateBusinessTermList(const QStringList &items)
{
    if (items.isEmpty())
        return items;
    // One call translates the whole list. If the result has fewer lines than there were items,
    // resize fills up with empty strings; surplus lines are cut, so callers can index both lists
    // alike.
    QStringList translated = tr(items.join(u'\n')).split(u'\n');
    translated.resize(items.size());
    return translated;
}

void KLTranslateFormBusinessTerms(QWidget *form)
{
    if (!form || !KLBusinessTranslationsActive() || KLComponentTag(form) == 1)
        return;
    form->setWindowTitle(tr(form->windowTitle()));
    // Because the tag stays 1, components added to the form afterwards are not reached by another
    // call.
    KLSetComponentTag(form, 1);
    // A copy of the rows, so a row registered during the pass takes effect only for the next form.
    const std::vector<TKLFormTranslationRow> rows = translationRowTable().rows();
    for (QObject *component : KLFormComponents(form)) {
        // Skips a two-character prefix: "lbBusinesstranslations1" is left alone. The comparison is
        // case-sensitive.
        if (component->objectName().mid(2).startsWith(QLatin1String("Businesstranslations")))
            continue;
        if (const TKLFormTranslation translate = TKLClassRows<TKLFormTranslation>::find(rows, component))
            translate(component);
    }
}

} // namespace kl
