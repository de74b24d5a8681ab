#pragma once
// The parts the import dialogs share: the read-only source row with its
// "..." button, and the list of entries with tick boxes under the bar
// "Alles auswählen" / "Alles abwählen" and its context menu.

#include <QString>

#include <functional>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;

namespace kl {

class TqvListView;

// The group box "gbOutlookFolder" titled `caption`: the read-only line
// "cbOutlookFolder" (placeholder `placeholder`) and the button
// "btnOutlookFolder" ("...", tooltip "Ordner wählen") that calls `choose`.
struct TKLImportSourceRow {
    QGroupBox *box = nullptr;
    QLineEdit *edit = nullptr;
    QToolButton *button = nullptr;
};
TKLImportSourceRow KLAddImportSourceRow(QWidget *dialog, QWidget *parent, const QString &caption,
                                        const QString &placeholder, std::function<void()> choose);

// The group box `boxName` titled `caption`: the buttons "btnSelectAll" and
// "btnSelectNone" over the list `listName` with tick boxes and the context
// menu "Alle auswählen" / "Alle abwählen" (owned by `dialog`). The buttons and
// the menu call `setTicks`, a changed row calls `changed`.
struct TKLImportTickList {
    QGroupBox *box = nullptr;
    QToolButton *selectAll = nullptr;
    QToolButton *selectNone = nullptr;
    TqvListView *list = nullptr;
    QMenu *menu = nullptr;
    QAction *menuAll = nullptr;
    QAction *menuNone = nullptr;
};
TKLImportTickList KLAddImportTickList(QWidget *dialog, QWidget *parent, const QString &caption, const char *boxName,
                                      const char *listName, std::function<void(bool)> setTicks,
                                      std::function<void()> changed);

} // namespace kl
