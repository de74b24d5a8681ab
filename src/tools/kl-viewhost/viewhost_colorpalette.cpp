// The colour picker and the list and tree views with data items, on small forms.
#include "viewhost_colorpalette.h"

#include "kl_colorpicker.h"
#include "kl_datalistview.h"
#include "kl_datatreeview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace kl::viewhost {

TViewhostView CreateColorPaletteView(const TViewhostContext &)
{
    // The window owns everything built here: widgets and nested layouts are created without a
    // parent and become part of it when they are added to its layout.
    auto window = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(window.get());

    // The button as the client and project dialogs set it up, opened on black:
    // the palette beside it shows what the button's palette shows then.
    auto *left = new QVBoxLayout();
    left->addWidget(new QLabel(QStringLiteral("Farbe im Projektmanager:")));
    auto *button = new TqvColorPickerButton();
    button->SetDefaultText(QStringLiteral("Ohne Farbe"));
    button->SetCustomText(QStringLiteral("Weitere Farben"));
    button->SetShowSystemColors(false);
    button->SetSelectionColor(0x00CCFF);
    left->addWidget(button);
    auto *palette = new TColorPopup(nullptr, true);
    palette->SetDefaultText(QStringLiteral("Ohne Farbe"));
    palette->SetCustomText(QStringLiteral("Weitere Farben"));
    palette->SelectMatchingCell(0);
    left->addWidget(palette);
    left->addStretch();
    layout->addLayout(left);

    auto *right = new QVBoxLayout();
    right->addWidget(new QLabel(QStringLiteral("Mit Systemfarben:")));
    auto *system = new TColorPopup(nullptr, true);
    system->SetShowSysColors(true);
    system->SetCustomText(QStringLiteral("Weitere Farben"));
    system->SelectMatchingCell(0x80000000u | 15);
    right->addWidget(system);
    right->addStretch();
    layout->addLayout(right);
    layout->addStretch();

    // Choices made in the embedded palettes show on the button.
    for (TColorPopup *p : {palette, system})
        QObject::connect(p, &TColorPopup::CloseUp, button, [button, p](bool accept) {
            if (accept)
                button->SetSelectionColor(p->SelectedColor(button->SelectionColor()));
        });
    return {std::move(window), {}};
}

TViewhostView CreateDataListsView(const TViewhostContext &)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(window.get());

    auto *list = new TqvListView();
    list->setObjectName(QStringLiteral("lvMitglieder"));
    list->ShowSortInHeader = true;
    list->SetCheckboxes(true);
    list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Eintritt"), QStringLiteral("Ort")});
    // The names stand in an order that a sort has to change. One row has an empty place and its
    // own colour, and the last row is inactive, so each look appears at least once.
    const struct {
        const char *name, *date, *place;
        TListColor color;
        bool active;
    } rows[] = {
        {"Projekt 10", "01.02.2024", "Bonn", kListNoColor, true},
        {"Projekt 9", "15.01.2024", "Köln", kListNoColor, true},
        {"Müller & Co", "02.01.2024", "", 0x0000C0, true},
        {"Projekt 2", "20.03.2023", "Berlin", kListNoColor, false},
    };
    int n = 0;
    for (const auto &r : rows) {
        // The counter is raised within this call, so the keys run from key0 to key3, while the
        // code below it already sees the next number.
        TListviewDataItem *d = list->AddDataitem(QString::fromUtf8(r.name), QStringLiteral("key%1").arg(n++), 0, -1);
        d->item->setText(1, QString::fromUtf8(r.date));
        d->item->setText(2, QString::fromUtf8(r.place));
        d->SetColor(r.color);
        d->SetActive(r.active);
        // With n already raised, the first row tests 1 and is checked, the second tests 2 and is
        // not. "Projekt 10" and "Müller & Co" end up checked.
        d->SetChecked(n % 2 == 1);
    }
    // The click is simulated after the loop, when all rows are in the list.
    list->ColumnClicked(0);   // natural order, descending: 10 before 9 before 2
    layout->addWidget(list, 3);

    auto *tree = new TqvTreeview();
    tree->TristateToggle = true;
    // The grey state is given by hand and fits the children added below, of which one is checked
    // and two are not. If their states change, this one has to be changed with them.
    TTreenodeDataItem *rights = tree->AddDatatreenode(nullptr, QStringLiteral("Rechte"), false, kltcsGrayed, -1, 0, QString());
    // Children are attached through the Node of the parent's data item; a null parent, as for
    // "Rechte" and "Module", makes a top-level node.
    tree->AddDatatreenode(rights->Node, QStringLiteral("Zeiten lesen"), false, kltcsChecked, -1, 0, QString());
    tree->AddDatatreenode(rights->Node, QStringLiteral("Zeiten ändern"), false, kltcsUnchecked, -1, 0, QString());
    TTreenodeDataItem *del = tree->AddDatatreenode(rights->Node, QStringLiteral("Zeiten löschen"), false, kltcsUnchecked, -1, 0, QString());
    del->SetAktiv(false);
    // A parent with kltcsNone over a child with a check state, in contrast to the grey parent
    // above.
    TTreenodeDataItem *modules = tree->AddDatatreenode(nullptr, QStringLiteral("Module"), false, kltcsNone, -1, 0, QString());
    tree->AddDatatreenode(modules->Node, QStringLiteral("Rechnungen"), false, kltcsChecked, -1, 0, QString())->SetColor(0x008000);
    // Comes after the last node, because expandAll only opens what is already in the tree.
    tree->expandAll();
    layout->addWidget(tree, 2);
    window->resize(640, 220);
    return {std::move(window), {}};
}

} // namespace kl::viewhost
