/*
 * Builds two ready-wired groups of widgets for import dialogs and hands back their pointers in
 * plain structs. Nothing here reads or keeps import data: clicks, menu choices and tick changes go
 * straight to the callbacks passed in, and the caller fills the line and the list through the
 * returned pointers. The caller also puts each returned group box into its own layout. All
 * connections use the dialog as context, so they end with it.
 */
#include "kl_importframe.h"

#include "kl_datalistview.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace {

template <class W> W *importNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// The chosen text doesn't come back through `choose`, which takes and returns nothing; the
// callback has to write it into the returned `edit` itself.
TKLImportSourceRow KLAddImportSourceRow(QWidget *dialog, QWidget *parent, const QString &caption,
                                        const QString &placeholder, std::function<void()> choose)
{
    TKLImportSourceRow row;
    row.box = importNamed(new QGroupBox(caption, parent), "gbOutlookFolder");
    auto *layout = new QHBoxLayout(row.box);
    row.edit = importNamed(new QLineEdit(row.box), "cbOutlookFolder");
    // Read-only blocks typing but not setText, so the line changes only from code.
    row.edit->setReadOnly(true);
    row.edit->setPlaceholderText(placeholder);
    row.button = importNamed(new QToolButton(row.box), "btnOutlookFolder");
    row.button->setText(QStringLiteral("..."));
    row.button->setToolTip(QStringLiteral("Ordner wählen"));
    layout->addWidget(row.edit, 1);
    layout->addWidget(row.button);
    QObject::connect(row.button, &QToolButton::clicked, dialog, [choose = std::move(choose)] { choose(); });
    return row;
}

// `setTicks` gets true for all and false for none. It is copied into four lambdas because two
// buttons and two menu entries share it, while `changed` has a single user and is moved.
TKLImportTickList KLAddImportTickList(QWidget *dialog, QWidget *parent, const QString &caption, const char *boxName,
                                      const char *listName, std::function<void(bool)> setTicks,
                                      std::function<void()> changed)
{
    TKLImportTickList t;
    t.box = importNamed(new QGroupBox(caption, parent), boxName);
    auto *layout = new QVBoxLayout(t.box);
    auto *bar = new QHBoxLayout;
    t.selectAll = importNamed(new QToolButton(t.box), "btnSelectAll");
    t.selectAll->setText(QStringLiteral("Alles &auswählen"));
    t.selectNone = importNamed(new QToolButton(t.box), "btnSelectNone");
    t.selectNone->setText(QStringLiteral("Alles a&bwählen"));
    bar->addWidget(t.selectAll);
    bar->addWidget(t.selectNone);
    bar->addStretch();
    layout->addLayout(bar);
    t.list = importNamed(new TqvListView(t.box), listName);
    t.list->SetCheckboxes(true);
    t.list->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(t.list, 1);
    t.menu = new QMenu(dialog);
    t.menuAll = t.menu->addAction(QStringLiteral("Alle auswählen"));
    t.menuNone = t.menu->addAction(QStringLiteral("Alle abwählen"));
    QObject::connect(t.menuAll, &QAction::triggered, dialog, [setTicks] { setTicks(true); });
    QObject::connect(t.menuNone, &QAction::triggered, dialog, [setTicks] { setTicks(false); });
    QObject::connect(t.selectAll, &QToolButton::clicked, dialog, [setTicks] { setTicks(true); });
    QObject::connect(t.selectNone, &QToolButton::clicked, dialog, [setTicks] { setTicks(false); });
    // The list is a scroll area, so the position arrives in viewport coordinates and must be
    // mapped through the viewport; mapping through the list itself would shift the menu by frame
    // and header.
    QObject::connect(t.list, &QWidget::customContextMenuRequested, dialog,
                     [menu = t.menu, list = t.list](const QPoint &at) { menu->popup(list->viewport()->mapToGlobal(at)); });
    // itemChanged also fires for changes made by code: ticking 50 rows in `setTicks` can call
    // `changed` 50 times unless the list's signals are blocked meanwhile.
    QObject::connect(t.list, &QTreeWidget::itemChanged, dialog, [changed = std::move(changed)] { changed(); });
    return t;
}

} // namespace kl
