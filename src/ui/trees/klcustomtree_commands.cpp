// Toolbars, menus, configuration commands, keys and the own window of the
// data-bound tree.

#include "klcustomtree.h"

#include "businessterms.h"
#include "kl_controlstate.h"
#include "kl_daterangedialog.h"
#include "kl_desktop.h"
#include "kl_formplacement.h"
#include "kl_iconlists.h"
#include "kl_notifier.h"
#include "kl_panels.h"
#include "kl_popupmenu.h"
#include "kl_treemenubuilder.h"
#include "kl_sendkeys.h"
#include "kl_toolbarlegend.h"
#include "kl_treekeys.h"
#include "kl_treemenus.h"
#include "kl_treesettings.h"
#include "kl_treetoolbars.h"
#include "klcurrentuser.h"
#include "klformpositions.h"
#include "klfuncs_startup.h"
#include "klhelp.h"
#include "kluserparams.h"
#include "modelsql.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QUuid>
#include <QMimeData>
#include <QDragEnterEvent>
#include <QDrag>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace kl {

namespace {

const char *const PopupMenuProperty = "klPopupMenu";

// The popup menu a widget opens on a right click (set by SetWidgetPopupMenu).
QMenu *widgetPopupMenu(const QWidget *widget)
{
    // A widget without the property yields an empty variant, which turns into a null pointer and
    // then a null menu, so no separate test is needed.
    return widget ? qobject_cast<QMenu *>(widget->property(PopupMenuProperty).value<QObject *>()) : nullptr;
}

void setWidgetPopupMenu(QWidget *widget, QMenu *menu)
{
    // Null arguments are ignored, which lets callers pass toolbars that may not exist.
    if (!widget || !menu)
        return;
    widget->setProperty(PopupMenuProperty, QVariant::fromValue<QObject *>(menu));
    // Without this policy the widget does not emit the signal that is connected next.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the context object, so the connection ends with the menu. A second call for the
    // same widget would add a second connection.
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu, [widget, menu](const QPoint &pos) {
        menu->popup(widget->mapToGlobal(pos));
    });
}

// The number of a command's data; the fallback when it is none.
int dataNumber(const QString &data, int fallback)
{
    // " 7 " gives 7, while an empty text or "7a" gives the fallback.
    bool ok = false;
    const int n = data.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

// Sets the pictures of a toolbar's buttons from the GUI icon list by their image index.
void applyToolbarImages(QToolBar *toolbar)
{
    if (!toolbar || !QApplication::instance())
        return;
    TKLImageList *images = GetGuiIconList(false);
    if (!images)
        return;
    // The buttons take the size of the list's pictures, so no picture is scaled. A button with a
    // negative ImageIndex keeps the icon it has.
    toolbar->setIconSize(QSize(images->width(), images->height()));
    for (TToolbuttonExtended *button : KLToolbarButtons(toolbar))
        if (button->Style() != tbsSeparator && button->ImageIndex >= 0)
            button->setIcon(images->icon(button->ImageIndex));
}

// Moves the widget below the upper one when both share a parent without a layout.
void placeBelow(QWidget *upper, QWidget *lower)
{
    // The positions are relative to the parent, so they can only be compared when both widgets
    // have the same one.
    if (!upper || !lower || upper->parentWidget() != lower->parentWidget())
        return;
    if (lower->parentWidget() && lower->parentWidget()->layout())
        return;   // the layout orders them
    // QRect::bottom() is the last pixel row inside: for y 0 and height 30 it is 29, so the lower
    // widget starts at 30.
    lower->move(lower->x(), upper->geometry().bottom() + 1);
}

// A panel or group box that holds nothing but the control.
QWidget *soleHolder(QWidget *control)
{
    QWidget *parent = control ? control->parentWidget() : nullptr;
    // Only a parent derived from QFrame passes. A window is refused, since callers move or hide
    // the result.
    if (!parent || parent->isWindow() || !qobject_cast<QFrame *>(parent))
        return nullptr;
    // Hidden children count as well, so a frame with a second, hidden widget is not a sole holder.
    const QList<QWidget *> children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    return children.size() == 1 ? parent : nullptr;
}

// An information the user may silence under its message key.
void showInformation(QWidget *owner, const QString &caption, const QString &text, const QString &icon,
                     const QString &messageKey)
{
    TNotification info;
    info.caption = caption;
    info.text = text;
    info.type = TMsgDlgType::mtInformation;
    info.icon = icon;
    info.dontAskAgainKey = messageKey;
    info.owner = owner;
    Notify(info);
}

// Runs the close handler of a window the tree opened itself in.
class TreeWindowCloseFilter : public QObject {
public:
    // The form owns the filter, which therefore lives as long as the window. The tree is held by a
    // QPointer because it can be destroyed earlier; then nothing is done on closing.
    TreeWindowCloseFilter(QWidget *form, TqvKLCustomTree *tree) : QObject(form), m_tree(tree) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sees the event before the form handles it, so the form still has its place
        // and size. The event is passed on and the closing goes ahead.
        if (event->type() == QEvent::Close && m_tree)
            m_tree->OnCloseForm(qobject_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<TqvKLCustomTree> m_tree;
};

} // namespace

// ---- menus ------------------------------------------------------------------------------

void TqvKLCustomTree::ClearMenu(QMenu *menu)
{
    if (menu)
        menu->clear();
}

void TqvKLCustomTree::PopupmenuPopup(QObject *Sender)
{
    // A sender that is not a menu leads to the tree's own menu being emptied.
    auto *menu = qobject_cast<QMenu *>(Sender);
    ClearMenu(menu ? menu : FPopupMenu.data());
}

void TqvKLCustomTree::PopupmenuClick(QObject *) {}

// Receives the clicks that AddTableToolbutton does not route to the configuration commands;
// nothing is done with them here.
void TqvKLCustomTree::ToolbuttonClick(QObject *) {}

void TqvKLCustomTree::CreatePopupmenu()
{
    if (!HasOption(klopCreatePopupmenu))
        return;
    // A menu that is already set is kept. Only for one created here does PopupMenuCreated become
    // true.
    if (!FPopupMenu) {
        auto *menu = new TqvKLPopupMenu(this);
        menu->setObjectName(QStringLiteral("pmInternal"));
        FPopupMenu = menu;
        PopupMenuCreated = true;
    }
    // a menu without a popup handler of its own gets the tree's
    if (auto *menu = dynamic_cast<TqvKLPopupMenu *>(FPopupMenu.data()); menu && !menu->OnAfterPopup)
        menu->OnAfterPopup = [this](QObject *sender) { PopupmenuPopup(sender); };
}

void TqvKLCustomTree::CreateToolbarPopupmenu()
{
    // The menu on the main toolbar marks the work as done. CreateToolbar calls this on each
    // rebuild, and without the test every rebuild would connect another menu.
    if (!FToolbar || widgetPopupMenu(FToolbar))
        return;
    auto *menu = new TqvKLPopupMenu(FToolbar);
    menu->setObjectName(QStringLiteral("pmInternalToolbar"));
    menu->Style = msOffice;
    menu->ShowCheckMarks = true;
    // The menu is filled each time it opens, so its check marks show the state of that moment.
    menu->OnAfterPopup = [this](QObject *sender) { ToolbarPopupmenuPopup(sender); };
    setWidgetPopupMenu(FToolbar, menu);
    setWidgetPopupMenu(FToolbarFilter, menu);
    setWidgetPopupMenu(FToolbarViews, menu);
    if (FToolbarQuickEntry && !widgetPopupMenu(FToolbarQuickEntry)) {
        setWidgetPopupMenu(FToolbarQuickEntry, menu);
        // The frame around the quick entry gets the menu too, so a right click beside the field
        // opens it as well. A menu already set on the frame or the field is left in place.
        QWidget *parent = FToolbarQuickEntry->parentWidget();
        if (parent && !parent->isWindow() && qobject_cast<QFrame *>(parent) && !widgetPopupMenu(parent))
            setWidgetPopupMenu(parent, menu);
    }
    if (FSearchField && !widgetPopupMenu(FSearchField))
        setWidgetPopupMenu(FSearchField, menu);
}

void TqvKLCustomTree::ToolbarPopupmenuPopup(QObject *)
{
    if (QMenu *menu = widgetPopupMenu(FToolbar))
        FillToolbarMenu(menu, nullptr);
}

void TqvKLCustomTree::OpenToolbarpopupmenu(QWidget *ctrl)
{
    QMenu *menu = widgetPopupMenu(FToolbar);
    if (!menu)
        return;
    // Opens at the upper left corner of the control, or at the mouse when there is none.
    menu->popup(ctrl ? ctrl->mapToGlobal(QPoint(0, 0)) : QCursor::pos());
}

void TqvKLCustomTree::PopupmenuStripDuplicateSeperators(QMenu *pm)
{
    KLStripDuplicateSeparators(pm);
}

QMenu *TqvKLCustomTree::PopupMenuOf(QObject *Sender) const
{
    // A menu passed as sender is used as it is; for any other sender the tree's popup menu is
    // taken.
    if (auto *menu = qobject_cast<QMenu *>(Sender))
        return menu;
    return PopupMenu();
}

void TqvKLCustomTree::AppendPlainMenu(QMenu *menu, const TKLTreeMenu &items)
{
    if (!menu)
        return;
    KLAddTreeMenuItems(*this, menu, nullptr, items);
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLCustomTree::EnableToolbarButtons(QToolBar *toolbar, int lastTag, const std::function<bool(int)> &enabled)
{
    if (!toolbar)
        return;
    // Only tags from 0 to lastTag are touched, and only for these is the question asked. Buttons
    // with other tags keep their state, so the function must be callable but need not know them.
    for (TToolbuttonExtended *b : KLToolbarButtons(toolbar))
        if (b->Tag >= 0 && b->Tag <= lastTag)
            b->setEnabled(enabled(b->Tag));
}

void TqvKLCustomTree::FillCommandFacts(TKLTreeCommandFacts &facts, const QString &guid_nr,
                                       const QString &focusedKey) const
{
    facts.readOnly = ReadOnly();
    facts.disabledNew = HasOption(klopActionDisabledNew);
    facts.disabledEdit = HasOption(klopActionDisabledEdit);
    facts.disabledDelete = HasOption(klopActionDisabledDelete);
    facts.disabledPrint = HasOption(klopActionDisabledPrint);
    facts.showHelp = HasOption(klopShowButtonHelp);
    // A key passed in wins; the focused one is used only when the first is empty.
    facts.key = guid_nr.isEmpty() ? focusedKey : guid_nr;
    facts.hasSQL = !SQL_data.isEmpty();
    facts.nodeCount = TotalCount();
    facts.rootHasChildren = RootNodesHaveChildren();
    facts.anyExpanded = AreNodesExpanded();
    facts.controlEnabled = IsControlChainEnabled(this);
}

namespace {

QString numberedName(int i, const QString &name)
{
    return QStringLiteral("%1. %2").arg(i).arg(name);
}

} // namespace

// Appends to the menu without clearing it; ViewSettingsMenuPopup does that first. The tag of an
// entry is the command number that ConfigMenuItemClick hands to ExecuteConfigCommand, and tag 0
// marks entries that only open a submenu.
void TqvKLCustomTree::FillViewSettingsMenu(QMenu *menu, QAction *parentitem)
{
    if (!menu)
        return;
    const auto click = [this](QObject *sender) { ConfigMenuItemClick(sender); };
    if (OnOpenInWindow) {
        AddPopupMenuItem(menu, parentitem, QStringLiteral("In eigenem Fenster öffnen"), click, 210, -1, true, true,
                         false, 0, false);
        AddMenuSeparator(menu, parentitem);
    }
    if (!HasOption(klopCanNotToggleColumns)) {
        TMenuItemExtended *columns = AddPopupMenuItem(menu, parentitem, QStringLiteral("Spalten ein/ausblenden"), {},
                                                      0, -1, true, true, false, 0, false);
        for (int i = 0; i < ColumnCount(); ++i) {
            TAddPopupItemType cmd = apNormal;
            // The call can change cmd from its default: apDisabled greys the entry out and
            // apHidden keeps it in the menu but invisible. The column number goes along as the
            // data that command 215 reads.
            pmAddHeaderPopupItem(this, i, cmd);
            AddPopupMenuItem(menu, columns, ColumnCaption(i), click, 215, -1, cmd != apDisabled, cmd != apHidden,
                             false, 0, ColumnVisible(i), QString::number(i));
        }
        AddMenuSeparator(menu, parentitem);
    }
    TMenuItemExtended *toolbar =
        AddPopupMenuItem(menu, parentitem, QStringLiteral("Knopfleiste"), {}, 0, -1, true, true, false, 0, false);
    // The submenu is passed without a parent item, so FillToolbarMenu clears and fills the submenu
    // and not the menu being built here.
    toolbar->setMenu(new QMenu(menu));
    FillToolbarMenu(toolbar->menu(), nullptr);
    AddMenuSeparator(menu, parentitem);
    if (KLIsAdminUser()) {
        AddPopupMenuItem(menu, parentitem, QStringLiteral("Spaltenüberschriften in Inidatei schreiben"), click, 213,
                         -1, true, true, false, 0, false);
        AddMenuSeparator(menu, parentitem);
    }
    AddPopupMenuItem(menu, parentitem, QStringLiteral("Speichern unter ..."), click, 201, 142, true, true, false, 0,
                     false);
    AddPopupMenuItem(menu, parentitem, QStringLiteral("Rücksetzen"), click, 204, -1, true, true, false, 0, false);
    AddMenuSeparator(menu, parentitem);
    // Starts disabled and is enabled by the first saved view in the loop, so it cannot be opened
    // while there is nothing to delete.
    TMenuItemExtended *remove =
        AddPopupMenuItem(menu, parentitem, QStringLiteral("Löschen"), {}, 0, -1, false, true, false, 0, false);
    remove->setMenu(new QMenu(menu));
    // A shown views toolbar already has a button for each saved view, so the menu lists them only
    // when that toolbar does not exist or is hidden.
    const bool listViews = !FToolbarViews || FToolbarViews->isHidden();
    int i = 0;
    for (const TKLSavedView &view : KLSavedViews(TreeGUID())) {
        // Slot and name are taken out here because a menu item named view hides the loop variable
        // further down.
        const int slot = view.slot;
        const QString &name = view.name;
        // The running number is for the caption only. Views in slots 2 and 5 appear as "1." and
        // "2.", but their commands carry "2" and "5".
        ++i;
        if (listViews) {
            if (i == 1)
                AddMenuSeparator(menu, parentitem);
            TMenuItemExtended *view = AddPopupMenuItem(menu, parentitem, numberedName(i, name), click, 202, -1, true,
                                                       true, slot == activeconfigid, 1, slot == activeconfigid,
                                                       QString::number(slot));
            view->String2 = name;
        }
        TMenuItemExtended *entry = AddPopupMenuItem(menu, remove, numberedName(i, name), click, 203, -1, true, true,
                                                    false, 0, false, QString::number(slot));
        // The name travels as the configname of command 203, which shows it in its question.
        entry->String2 = name;
        remove->setEnabled(true);
    }
}

void TqvKLCustomTree::FillVisibilityMenu(QMenu *menu, QAction *parentitem)
{
    if (!menu)
        return;
    const auto click = [this](QObject *sender) { ConfigMenuItemClick(sender); };
    const TKLVisibilityMenuAnswers answers = VisibilityMenuAnswers();
    // The entry of the current mode is the checked one. The tags are the commands that
    // RunConfigCommand turns back into modes, so both places must agree.
    const auto add = [&](const QString &caption, int tag, TqvKLVisibilityMode mode) {
        AddPopupMenuItem(menu, parentitem, caption, click, tag, -1, true, true, false, 1, FVisibilitymode == mode);
    };
    if (answers.all)
        add(QStringLiteral("Alle anzeigen"), 301, klvmAll);
    if (answers.workgroup)
        add(QStringLiteral("Arbeitsgruppen"), 302, klvmWorkgroup);
    if (answers.inChargeOfWorkgroup)
        add(QStringLiteral("Arbeitsgruppenleiter"), 306, klvmInChargeOfWorkgroup);
    if (answers.inChargeOfProject)
        add(QStringLiteral("Projektleiter"), 305, klvmInChargeOfProject);
    if (answers.inChargeOfEmployee)
        add(QStringLiteral("Vorgesetzter"), 307, klvmInChargeOfEmployee);
    // Offered without asking for a right, so the menu is never empty.
    add(QStringLiteral("Nur Eigene"), 303, klvmOwn);
}

TqvKLCustomTree::TKLVisibilityMenuAnswers TqvKLCustomTree::VisibilityMenuAnswers()
{
    const TKLVisibilityEnv &env = VisibilityEnv();
    // A question that is not set counts as answered with no.
    const auto ask = [](const std::function<bool()> &question) { return question && question(); };
    TKLVisibilityMenuAnswers answers;
    answers.all = env.holds(VisibilityCheckRightAll);
    // The right is tested first, and the question is asked only when it is held. With the right
    // but no active workgroup mode the entry is left out.
    answers.workgroup = env.holds(VisibilityCheckRightWorkgroup) && ask(env.workgroupModeActive);
    answers.inChargeOfWorkgroup =
        env.holdsAny({&VisibilityCheckRightInChargeOfWorkgroupUsers, &VisibilityCheckRightInChargeOfWorkgroupProjects}) &&
        ask(env.leadsWorkgroup) && ask(env.workgroupModeActive);
    answers.inChargeOfProject = env.holds(VisibilityCheckRightInChargeOfProject) && ask(env.leadsProject);
    // One of the two kinds of supervision is enough, but the right is needed in both cases.
    answers.inChargeOfEmployee = env.holds(VisibilityCheckRightInChargeOfEmployee) &&
                                 (ask(env.supervises) || ask(env.supervisesVacationRequests));
    return answers;
}

void TqvKLCustomTree::FillPrintViewMenu(QMenu *menu, QAction *parentitem)
{
    if (!menu)
        return;
    const auto click = [this](QObject *sender) { ConfigMenuItemClick(sender); };
    const QString current = QStringLiteral("Aktuelle Ansicht drucken");
    // The data "-1" makes command 209 print the list as it stands, without switching to a saved
    // view.
    AddPopupMenuItem(menu, parentitem, current, click, 209, -1, true, true, false, 0, false, QStringLiteral("-1"))
        ->String2 = current;
    // Added before the number of saved views is known, and hidden at the end when there were none.
    TMenuItemExtended *separator = AddMenuSeparator(menu, parentitem);
    int i = 0;
    for (const TKLSavedView &view : KLSavedViews(TreeGUID()))
        AddPopupMenuItem(menu, parentitem, numberedName(++i, view.name), click, 209, -1, true, true, false, 0, false,
                         QString::number(view.slot))
            ->String2 = view.name;
    separator->setVisible(i > 0);
}

void TqvKLCustomTree::FillToolbarMenu(QMenu *menu, QAction *parentitem)
{
    if (!FToolbar || !menu)
        return;
    // With a parent item only its submenu is emptied, and the rest of the menu stays. Without one
    // the whole menu starts anew.
    if (parentitem) {
        if (QMenu *sub = parentitem->menu())
            sub->clear();
    } else {
        menu->clear();
    }
    const auto click = [this](QObject *sender) { ConfigMenuItemClick(sender); };
    QToolBar *filter = GetToolbarFilter(true);
    // VisibleButtons maps a button's tag to whether it is shown. With an empty map there is
    // nothing to switch and the whole block is left out.
    if (!VisibleButtons.empty()) {
        AddPopupMenuItem(menu, parentitem, QStringLiteral("Alle Knöpfe einblenden"), click, 208, -1, true, true, false,
                         0, false);
        AddMenuSeparator(menu, parentitem);
        const auto addButtons = [&](QToolBar *toolbar) {
            for (TToolbuttonExtended *button : KLToolbarButtons(toolbar)) {
                // The test uses count() because the subscript further down would insert a tag that
                // is not in the map, and with it a button that was not meant to be switched.
                if (button->Style() == tbsSeparator || !VisibleButtons.count(button->Tag))
                    continue;
                // In the tree with this object name the delete button is not offered for hiding or
                // showing.
                if (objectName() == QLatin1String("vtvProjects") &&
                    KLStripHotkey(button->text()) == QStringLiteral("Löschen"))
                    continue;
                TMenuItemExtended *item =
                    AddPopupMenuItem(menu, parentitem, KLStripHotkey(button->text()), click, 207, button->ImageIndex,
                                     true, true, false, 0, VisibleButtons[button->Tag], QString::number(button->Tag));
                item->setCheckable(true);
            }
        };
        addButtons(FToolbar);
        // GetToolbarFilter(true) answers the main toolbar when the filter toolbar does not exist
        // or is hidden. Without the comparison its buttons would be listed twice.
        if (filter && filter != FToolbar)
            addButtons(filter);
        AddMenuSeparator(menu, parentitem);
    }
    // The entries below are added in any case, but they are invisible while the tree itself is
    // hidden.
    const bool shown = !isHidden();
    AddPopupMenuItem(menu, parentitem, QStringLiteral("Funktionsübersicht anzeigen"), click, 205, 20, true, shown,
                     false, 0, false);
    AddPopupMenuItem(menu, parentitem, QStringLiteral("Beschriftungen anzeigen"), click, 206, -1, true, shown, false,
                     0, KLToolbarShowsCaptions(FToolbar));
    if (FToolbarFilter)
        AddPopupMenuItem(menu, parentitem, QStringLiteral("Knopfleiste für Filter"), click, 211, -1, true, shown,
                         false, 0, !FToolbarFilter->isHidden());
    if (FToolbarViews)
        AddPopupMenuItem(menu, parentitem, QStringLiteral("Knopfleiste für Ansichten"), click, 214, -1, true, shown,
                         false, 0, false);
    if (FToolbarQuickEntry)
        AddPopupMenuItem(menu, parentitem, QStringLiteral("Eingabefeld für Schnellerfassung"), click, 212, -1, true,
                         shown, false, 0, false);
    if (FSearchField || HasOption(klopShowPopupMenuItemSearchField))
        AddPopupMenuItem(menu, parentitem, QStringLiteral("Suchfeld anzeigen"), click, 216, -1, true, shown, false, 0,
                         FSearchField && !FSearchField->isHidden());
}

namespace {

// Clears the menu and, when the main toolbar shows no captions, puts a
// disabled title and a separator on top.
void startSettingsMenu(TqvKLCustomTree &tree, QMenu *menu, const QString &title)
{
    // Emptied here, not through the tree's ClearMenu: a list's ClearMenu fills a
    // drop-down by its button's tag, and for this very button it would come
    // back here without end.
    menu->clear();
    if (!KLToolbarShowsCaptions(tree.Toolbar())) {
        AddPopupMenuItem(menu, nullptr, title, {}, 0, -1, false, true, false, 0, false);
        AddMenuSeparator(menu, nullptr);
    }
}

} // namespace

void TqvKLCustomTree::ViewSettingsMenuPopup(QMenu *menu)
{
    if (!menu)
        return;
    startSettingsMenu(*this, menu, QStringLiteral("Ansichtseinstellungen"));
    FillViewSettingsMenu(menu, nullptr);
}

void TqvKLCustomTree::VisibilityMenuPopup(QMenu *menu)
{
    if (!menu)
        return;
    startSettingsMenu(*this, menu, QStringLiteral("Sichtbarkeit"));
    FillVisibilityMenu(menu, nullptr);
}

void TqvKLCustomTree::PrintViewMenuPopup(QMenu *menu)
{
    if (!menu)
        return;
    // The same condition under which startSettingsMenu puts a title on top. In that case the icons
    // of all entries are removed, the title's included.
    const bool titled = !KLToolbarShowsCaptions(FToolbar);
    startSettingsMenu(*this, menu, QStringLiteral("Druckansicht"));
    FillPrintViewMenu(menu, nullptr);
    if (titled)
        for (QAction *item : menu->actions())
            item->setIcon(QIcon());
}

void TqvKLCustomTree::OpenToolbarButtonMenu(int tag, bool filterToolbar)
{
    // Falls back to the main toolbar when the filter toolbar is asked for but does not exist.
    QToolBar *bar = filterToolbar && FToolbarFilter ? FToolbarFilter : FToolbar;
    if (TToolbuttonExtended *button = GetToolbuttonByTag(bar, tag))
        button->showMenu();
}

bool TqvKLCustomTree::AskDateRange(TDateTime &from, TDateTime &till)
{
    return desktop::InputDateRangeDialog(window(), QStringLiteral("Datumsbereich eingeben"), QStringLiteral("Von"),
                                         QStringLiteral("bis"), from, till);
}

bool TqvKLCustomTree::SharedToolbarMenuPopup(QMenu *menu, int tag, int printTag)
{
    // True tells the caller that the menu is filled, and on false the caller has to fill it. The
    // two fixed tags are tested first, so a printTag equal to one of them would not reach the
    // print menu.
    if (tag == kKLTreeViewsButtonTag) {
        ViewSettingsMenuPopup(menu);
        return true;
    }
    if (tag == kKLTreeVisibilityButtonTag) {
        VisibilityMenuPopup(menu);
        return true;
    }
    if (tag == printTag) {
        PrintViewMenuPopup(menu);
        return true;
    }
    return false;
}

TToolbuttonExtended *TqvKLCustomTree::AddTableToolbutton(QToolBar *bar, TKLTreeButtonKind kind, const QString &caption,
                                                         int tag, int image, const QString &hint,
                                                         const std::function<void(QObject *)> &popup)
{
    // The three shared buttons run as configuration commands with their tag as the command number.
    // Other senders, including one that is not a TToolbuttonExtended, go to ToolbuttonClick.
    const auto click = [this](QObject *sender) {
        auto *button = dynamic_cast<TToolbuttonExtended *>(sender);
        if (button && (button->Tag == kKLTreeViewsButtonTag || button->Tag == kKLTreeVisibilityButtonTag
                       || button->Tag == kKLTreeHelpButtonTag))
            ConfigToolbuttonClick(sender);
        else
            ToolbuttonClick(sender);
    };
    switch (kind) {
    case TKLTreeButtonKind::Separator: {
        TToolbuttonExtended *sep = KLAddToolbarSeparator(bar, caption, true);
        // For a separator the caption serves as its name, and this one is remembered in a member.
        if (caption == QLatin1String("sepVisibility"))
            sepVisibility = sep;
        return sep;
    }
    case TKLTreeButtonKind::Button:
    case TKLTreeButtonKind::Check: {
        TToolbuttonExtended *button =
            KLCreateToolbutton(bar, caption, tag, image, hint, true, click, tbsButton, {}, nullptr, false, true);
        // A check button is created like a plain one and made checkable afterwards.
        if (button && kind == TKLTreeButtonKind::Check)
            button->setCheckable(true);
        return button;
    }
    case TKLTreeButtonKind::DropDown:
    case TKLTreeButtonKind::DropDownChecks: {
        TToolbuttonExtended *button = KLCreateToolbutton(bar, caption, tag, image, hint, true, click, tbsDropDown, popup,
                                                         nullptr, kind == TKLTreeButtonKind::DropDownChecks, true);
        // These two are remembered because commands 300 and 200 open their menus without searching
        // a toolbar.
        if (tag == kKLTreeVisibilityButtonTag)
            btnVisibility = button;
        else if (tag == kKLTreeViewsButtonTag)
            btnConfig = button;
        return button;
    }
    }
    return nullptr;
}

void TqvKLCustomTree::ConfigMenuItemClick(QObject *Sender)
{
    // The item's tag is the command, String1 its data and String2 the view's name. A sender of
    // another type is ignored.
    if (auto *item = dynamic_cast<TMenuItemExtended *>(Sender))
        ExecuteConfigCommand(item->Tag, item->String1, item->String2);
}

void TqvKLCustomTree::ConfigToolbuttonClick(QObject *Sender)
{
    if (auto *button = dynamic_cast<TToolbuttonExtended *>(Sender))
        ExecuteConfigCommand(button->Tag, button->String1, button->String2);
}

// ---- configuration commands ------------------------------------------------------------

QString TqvKLCustomTree::ExecuteConfigCommand(int command, const QString &data, const QString &configname)
{
    // The handler gets these copies, and the command, the signal after it and nothing else use
    // what they hold when it returns.
    QString commandData = data;
    QString name = configname;
    if (OnBeforeExecuteConfigCommand) {
        bool canceled = false;
        OnBeforeExecuteConfigCommand(this, command, commandData, name, canceled);
        // A canceled command stops before everything else: it does not run,
        // OnAfterExecuteConfigCommand is not emitted and the user parameters are not written.
        if (canceled)
            return QString();
    }
    RunConfigCommand(command, commandData, name);
    Q_EMIT OnAfterExecuteConfigCommand(command, commandData, name);
    // Written after every command that was not canceled by the handler, also when the user
    // declined its question, since RunConfigCommand reports no result.
    WriteUserparams(QString(), 0);
    return QString();
}

// Numbers from 200 belong to views, columns and toolbars, those from 300 to visibility and help. A
// number without a case does nothing. Data that is no number becomes a fallback that the cases
// either refuse or take as their default.
void TqvKLCustomTree::RunConfigCommand(int command, const QString &data, const QString &configname)
{
    QWidget *owner = window();
    switch (command) {
    case 200: {
        // The button on the views toolbar is preferred when it is visible, then the one created by
        // AddTableToolbutton. With neither visible no menu opens.
        TToolbuttonExtended *button = btnConfigFilter && btnConfigFilter->ButtonVisible() ? btnConfigFilter.data()
                                      : btnConfig && btnConfig->ButtonVisible()            ? btnConfig.data()
                                                                                           : nullptr;
        if (button && button->menu())
            button->showMenu();
        break;
    }
    case 201: {
        showInformation(owner, QStringLiteral("Programmhinweis"),
                        QStringLiteral("Über die speicherbaren Ansichten können Sie die Anordnung der Spalten, sowie "
                                       "die gewählten Filter- und Gruppierungseinstellungen abspeichern. So können Sie "
                                       "auf einfache Weise mehrere Listenansichten verwalten und auf Knopfdruck wieder "
                                       "abrufen."),
                        QStringLiteral("icoInfo"), QStringLiteral("{EC3D26E3-CB25-41AD-84B0-288F314B342B}"));
        // The active view's name is proposed, so confirming it unchanged saves under the same name
        // again.
        QString name = activeconfigname.isEmpty() ? QStringLiteral("Neue Ansicht") : activeconfigname;
        if (!InputTextDialog(owner, QStringLiteral("Ansicht speichern"), QStringLiteral("Name"), name))
            break;
        // ten other names saved already: the user is told and nothing is written
        if (SaveViewConfig(name) > 0)
            BuildViewsToolbar(FToolbarViews);
        break;
    }
    case 202: {
        KLModelWaitCursor wait;
        // Data that is no number loads slot 0. Initialize must run first so that Read fetches the
        // list under that view's settings.
        Initialize(dataNumber(data, 0));
        Read(QString());
        break;
    }
    case 203: {
        // The fallback 0 lies outside the accepted slots 1 to 10, so unreadable data deletes
        // nothing, and neither does "11".
        const int slot = dataNumber(data, 0);
        if (slot < 1 || slot > 10 || TreeGUID().isEmpty())
            break;
        if (!AskYesNoQuestion(owner,
                              QStringLiteral("Wollen Sie die Ansichtseinstellung \"%1\" wirklich löschen?").arg(configname),
                              QStringLiteral("Ansichtseinstellung löschen"), TMsgDlgType::mtConfirmation, QString(),
                              mrNo))
            break;
        DeleteViewConfig(slot);
        // The toolbar is rebuilt because it still has the button of the deleted view.
        BuildViewsToolbar(FToolbarViews);
        break;
    }
    case 204: {
        if (!AskYesNoQuestion(owner, QStringLiteral("Wollen Sie die Ansichtseinstellung wirklich zurücksetzen?"),
                              QStringLiteral("Ansichtseinstellung zurücksetzen"), TMsgDlgType::mtConfirmation,
                              QString(), mrNo, QStringLiteral("{DE7FFDF5-A236-4373-AF2B-DCCD8B5AD072}")))
            break;
        // Created after the question, so the wait cursor covers only the work and not the dialog.
        // It lasts until the end of the case.
        KLModelWaitCursor wait;
        ResetViewConfig();
        Read(QString());
        break;
    }
    case 205:
        ShowToolbarLegend(FToolbar, FToolbarFilter, nullptr, -1, -1, 0);
        break;
    case 206: {
        // The new state is taken from one toolbar, the main one if it exists, and applied to both.
        // If the main one shows captions and the filter one does not, both end up without.
        const bool captions = FToolbar ? !KLToolbarShowsCaptions(FToolbar) : !KLToolbarShowsCaptions(FToolbarFilter);
        if (FToolbar) {
            KLSetToolbarShowCaptions(FToolbar, captions);
            AutoSizeToolbar(FToolbar);
        }
        if (FToolbarFilter) {
            KLSetToolbarShowCaptions(FToolbarFilter, captions);
            AutoSizeToolbar(FToolbarFilter);
        }
        AutoSizeToolbar(FToolbarViews);
        DisplayStatus();
        break;
    }
    case 207: {
        const int tag = dataNumber(data, -1);
        // Flips the button and stores the result under its tag, so that the map and the toolbar
        // agree. A toolbar without that tag is skipped.
        const auto toggle = [&](QToolBar *toolbar) {
            TToolbuttonExtended *button = GetToolbuttonByTag(toolbar, tag);
            if (!button)
                return;
            const bool show = !button->ButtonVisible();
            VisibleButtons[tag] = show;
            button->SetButtonVisible(show);
        };
        toggle(FToolbar);
        // When the filter toolbar is missing or hidden this is the main toolbar again, and a
        // second toggle would undo the first.
        if (QToolBar *filter = GetToolbarFilter(true); filter && filter != FToolbar)
            toggle(filter);
        // Runs after the switching, so a button that IsButtonAllowed refuses is hidden again even
        // if the user has just turned it on.
        ApplyVisibleButtons();
        DisplayStatus();
        break;
    }
    case 208: {
        QToolBar *filter = GetToolbarFilter(true);
        for (auto &[tag, visible] : VisibleButtons) {
            // Here the two may be the same toolbar, which does no harm, because showing a button
            // twice changes nothing. A tag found on neither keeps its stored value.
            for (QToolBar *toolbar : {FToolbar.data(), filter}) {
                if (TToolbuttonExtended *button = GetToolbuttonByTag(toolbar, tag)) {
                    visible = true;
                    button->SetButtonVisible(true);
                }
            }
        }
        ApplyVisibleButtons();
        DisplayStatus();
        break;
    }
    case 209: {
        const int view = dataNumber(data, -1);
        // Data "-1", and data that is no number, print the list as it is shown now.
        if (view < 0) {
            Print(QString(), true);
            break;
        }
        // The settings are written before Initialize(view) replaces them. After printing,
        // ReInitialize(0) and the second Read bring the list back from the printed view.
        WriteUserparams(QString(), 0);
        Initialize(view);
        // Printing depends on a successful Read, but the way back below is taken in both cases.
        if (Read(QString()))
            Print(QString(), true);
        ReInitialize(0);
        Read(QString());
        break;
    }
    case 210:
        if (OnOpenInWindow)
            OnOpenInWindow(this);
        break;
    case 211:
        if (FToolbarFilter) {
            // Switched before the rebuild, because GetToolbarFilter(true) answers the main toolbar
            // while this one is hidden, and so decides where filter buttons belong.
            FToolbarFilter->setVisible(FToolbarFilter->isHidden());
            CreateToolbar();
            AutoSizeToolbar(FToolbar);
            AutoSizeToolbar(FToolbarFilter);
            placeBelow(FToolbar, FToolbarFilter);
            DisplayStatus();
        }
        break;
    case 212:
        if (FToolbarQuickEntry) {
            const bool show = FToolbarQuickEntry->isHidden();
            FToolbarQuickEntry->setVisible(show);
            // The frame is switched along with the toolbar it holds, otherwise an empty panel
            // would stay behind. A frame with other controls in it is left alone.
            if (QWidget *holder = soleHolder(FToolbarQuickEntry))
                holder->setVisible(show);
            AutoSizeToolbar(FToolbarFilter);
            PlaceQuickEntry();
            DisplayStatus();
        }
        break;
    case 213: {
        showInformation(
            owner, QStringLiteral("Spaltenüberschriften in Inidatei schreiben"),
            QStringLiteral("Über diese Funktion können Sie die Spaltenüberschriften der gewählten Listenansicht in die "
                           "\"vantrel.ini\" schreiben. Dadurch ist es Ihnen möglich, alle oder einzelne Überschriften "
                           "nach Ihren Bedürfnissen anzupassen.\r\n\r\nZ.B. könnten Sie die Spalte \"Kunde\" in "
                           "\"Mandant\" oder \"Mitarbeiter\" in \"Sachbearbeiter\" umbenennen.\r\n\r\nDie Änderung "
                           "gilt für alle Listen desselben Typs."),
            QString(), QStringLiteral("{E81C1078-9F99-487C-B933-095E4424D37A}"));
        // The file is opened only when the titles were written.
        if (WriteColumnTitlesToIni())
            CurrentDesktopHost()->openUrl(QUrl::fromLocalFile(KLProgramIniFilename()).toString());
        break;
    }
    case 214:
        if (FToolbarViews) {
            // Must come before CreateToolbar, since BuildViewsToolbar returns at once for a hidden
            // toolbar.
            FToolbarViews->setVisible(FToolbarViews->isHidden());
            CreateToolbar();
            AutoSizeToolbars();
            DisplayStatus();
        }
        break;
    case 215: {
        // The fallback -1 fails the range test, so bad data changes no column.
        const int column = dataNumber(data, -1);
        if (column >= 0 && column < ColumnCount())
            SetColumnVisible(column, !ColumnVisible(column));
        break;
    }
    case 216:
        if (FSearchField) {
            FSearchField->setVisible(FSearchField->isHidden());
            DisplayStatus();
        }
        break;
    case 300:
        if (btnVisibility && btnVisibility->menu())
            btnVisibility->showMenu();
        break;
    case 301:
    case 302:
    case 303:
    case 305:
    case 306:
    case 307: {
        // The last branch is taken for 307 only because the case labels let no other number
        // through. A new label needs its own branch here, or it would get klvmInChargeOfEmployee.
        const TqvKLVisibilityMode mode = command == 301   ? klvmAll
                                         : command == 302 ? klvmWorkgroup
                                         : command == 303 ? klvmOwn
                                         : command == 305 ? klvmInChargeOfProject
                                         : command == 306 ? klvmInChargeOfWorkgroup
                                                          : klvmInChargeOfEmployee;
        // The mode is set before the list is read again, and listeners are told once the read has
        // returned.
        SetVisibilitymode(mode);
        Read(QString());
        Q_EMIT OnVisibilityChanged();
        break;
    }
    case 304:
        if (!FHelpPage.isEmpty())
            ShowHelpTopic(FHelpPage);
        break;
    default:
        break;
    }
}

// ---- toolbars ---------------------------------------------------------------------------

void TqvKLCustomTree::CreateToolbar()
{
    // Without a main toolbar nothing is rebuilt, not even the filter and views toolbars.
    if (!FToolbar)
        return;
    for (QToolBar *toolbar : {FToolbar.data(), FToolbarFilter.data(), FToolbarViews.data()}) {
        if (!toolbar)
            continue;
        // QToolBar::clear() removes the actions but does not delete the buttons, so they are
        // deleted here. The list is a copy, which allows deleting while walking it. Plain pointers
        // to old buttons are invalid afterwards.
        std::vector<TToolbuttonExtended *> buttons = KLToolbarButtons(toolbar);
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
            delete *it;
        toolbar->clear();
        applyToolbarImages(toolbar);
    }
    CreateToolbarPopupmenu();
    Translate();
    // Comes last and fills the views toolbar that the loop has just emptied.
    BuildViewsToolbar(FToolbarViews);
}

void TqvKLCustomTree::ApplyToolbarFonts()
{
    for (QToolBar *toolbar : {FToolbar.data(), FToolbarFilter.data(), FToolbarViews.data()}) {
        if (!toolbar)
            continue;
        // Starts from the toolbar's own font, so only family and size change and other attributes
        // stay.
        QFont font = toolbar->font();
        font.setFamily(GetFontName());
        font.setPointSize(GetFontSizeToolbar());
        toolbar->setFont(font);
        for (TToolbuttonExtended *button : KLToolbarButtons(toolbar))
            button->setFont(font);
    }
}

void TqvKLCustomTree::AutoSizeToolbar(QToolBar *tb)
{
    if (!tb)
        return;
    // The pictures set the icon size and the captions the button style. Both decide how much room
    // a button needs, so the sizing comes last.
    applyToolbarImages(tb);
    // buttons added since the captions were switched take the toolbar's style
    KLSetToolbarShowCaptions(tb, KLToolbarShowsCaptions(tb));
    KLAutoSizeToolbar(tb);
}

void TqvKLCustomTree::AutoSizeToolbars()
{
    AutoSizeToolbar(FToolbar);
    AutoSizeToolbar(FToolbarFilter);
    AutoSizeToolbar(FToolbarViews);
    // The quick entry is placed by the lower edge of the toolbar above it, so the toolbars must
    // have their sizes first.
    PlaceQuickEntry();
}

void TqvKLCustomTree::PlaceQuickEntry()
{
    if (!FToolbarQuickEntry || FToolbarQuickEntry->isHidden())
        return;
    // The lowest toolbar that exists: the views toolbar, otherwise the filter toolbar, otherwise
    // the main one.
    QWidget *upper = FToolbarViews ? static_cast<QWidget *>(FToolbarViews.data())
                     : FToolbarFilter ? static_cast<QWidget *>(FToolbarFilter.data())
                                      : static_cast<QWidget *>(FToolbar.data());
    QWidget *holder = soleHolder(FToolbarQuickEntry);
    // placeBelow needs widgets with the same parent. A quick entry inside its own frame would fail
    // that test, so the frame is moved instead.
    placeBelow(upper, holder ? holder : FToolbarQuickEntry.data());
}

void TqvKLCustomTree::ApplyVisibleButtons()
{
    // This only hides and never shows. Buttons that are not allowed disappear, while negative
    // tags, separators and the visibility button are passed over.
    if (!FToolbar || VisibleButtons.empty())
        return;
    for (TToolbuttonExtended *button : KLToolbarButtons(FToolbar))
        if (button->Tag >= 0 && button->Style() != tbsSeparator && !IsButtonAllowed(button->Tag) &&
            button != btnVisibility)
            button->SetButtonVisible(false);
    // Done after the loop, since the separator follows the visibility that the button with tag 200
    // has by then.
    SetSeparatorVisibleForTags(FToolbar, QStringLiteral("sepConfigs"), {200});
}

TToolbuttonExtended *TqvKLCustomTree::SetToolbuttonCaption(QToolBar *toolbar, int tag, const QString &caption,
                                                           const QString &hint)
{
    TToolbuttonExtended *button = GetToolbuttonByTag(toolbar, tag);
    if (!button)
        return nullptr;
    const QString text = KLStripHotkey(KLTranslateBusinessTerms(caption));
    const QString translatedHint = KLTranslateBusinessTerms(hint);
    // The hint is replaced only together with the text. If the button already shows this caption,
    // a different hint has no effect; SetToolbuttonHint changes it alone.
    if (button->text() != text) {
        button->setText(text);
        if (!translatedHint.isEmpty())
            button->setToolTip(translatedHint);
    }
    return button;
}

void TqvKLCustomTree::SetToolbuttonHint(QToolBar *toolbar, int tag, const QString &hint)
{
    TToolbuttonExtended *button = GetToolbuttonByTag(toolbar, tag);
    // A button whose text equals the window title keeps the hint it has.
    if (button && button->text() != KLStripHotkey(windowTitle()))
        button->setToolTip(KLTranslateBusinessTerms(hint));
}

void TqvKLCustomTree::SetToolbuttonVisibleByTag(QToolBar *toolbar, int tag, bool show)
{
    TToolbuttonExtended *button = GetToolbuttonByTag(toolbar, tag);
    if (!button)
        return;
    // The caller can hide a button freely but can show it only when IsButtonAllowed agrees.
    const bool visible = show && IsButtonAllowed(tag);
    if (button->ButtonVisible() != visible)
        button->SetButtonVisible(visible);
}

namespace {

// The button or separator of that name on the toolbar; nullptr for none.
TToolbuttonExtended *namedToolbarButton(const QToolBar *toolbar, const QString &name)
{
    // An empty name must find nothing, because BuildViewsToolbar adds separators with empty names
    // that would match otherwise.
    if (!toolbar || name.isEmpty())
        return nullptr;
    for (TToolbuttonExtended *button : KLToolbarButtons(toolbar))
        if (button->objectName() == name)
            return button;
    return nullptr;
}

} // namespace

void TqvKLCustomTree::SetSeparatorVisible(QToolBar *toolbar, const QString &name, bool show)
{
    // For a separator only the wish counts; a button found by the name must also be allowed by its
    // tag.
    if (TToolbuttonExtended *component = namedToolbarButton(toolbar, name))
        component->SetButtonVisible(show && (component->Style() == tbsSeparator || IsButtonAllowed(component->Tag)));
}

void TqvKLCustomTree::SetNamedControlVisible(QToolBar *toolbar, const QString &name, int tag)
{
    TToolbuttonExtended *component = namedToolbarButton(toolbar, name);
    if (!component)
        return;
    // The named control follows the button with the given tag and is hidden when there is none.
    // The permission asked for is that of its own tag.
    const TToolbuttonExtended *button = GetToolbuttonByTag(toolbar, tag);
    component->SetButtonVisible(button && button->ButtonVisible() && IsButtonAllowed(component->Tag));
}

bool TqvKLCustomTree::SetSeparatorVisibleForTags(QToolBar *toolbar, const QString &name, const QList<int> &tags)
{
    if (!toolbar)
        return false;
    // One visible button among the tags is enough to show the separator. The result is returned as
    // well, so a caller can decide on more with it.
    const bool any = KLAnyToolbarTagVisible(KLToolbarEntries(toolbar), std::vector<int>(tags.begin(), tags.end()));
    SetSeparatorVisible(toolbar, name, any);
    return any;
}

void TqvKLCustomTree::BuildViewsToolbar(QToolBar *toolbar)
{
    // A hidden toolbar is not filled. Code that shows it has to do so first and then build it, as
    // command 214 does.
    if (!toolbar || toolbar->isHidden())
        return;
    KLSetToolbarListStyle(toolbar, true);
    KLSetToolbarShowCaptions(toolbar, true);
    std::vector<TToolbuttonExtended *> buttons = KLToolbarButtons(toolbar);
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        delete *it;
    toolbar->clear();
    // Placed below the filter toolbar, or below the main one when there is no filter toolbar.
    placeBelow(FToolbarFilter ? static_cast<QWidget *>(FToolbarFilter.data()) : FToolbar.data(), toolbar);
    const auto click = [this](QObject *sender) { ConfigToolbuttonClick(sender); };
    for (const TKLSavedView &view : KLSavedViews(TreeGUID())) {
        TToolbuttonExtended *button = KLAddToolbutton(toolbar, KLSavedViewCaption(view.name), 202, -1,
                                                      KLSavedViewHint(view.name), true, click);
        // A click sends tag 202 with this text: the button for slot 3 runs command 202 with "3",
        // which calls Initialize(3).
        button->String1 = QString::number(view.slot);
        button->String2 = view.name;
        button->setCheckable(true);
        // The mark shows the view active at the time of building, so a change of view shows here
        // only after a rebuild.
        button->setChecked(view.slot == activeconfigid);
        KLAddToolbarSeparator(toolbar, QString(), true);
    }
    KLAddToolbarSeparator(toolbar, QStringLiteral("sepConfigsFilter"), true);
    // The earlier button was deleted with the others above, so the member is set anew on each
    // build. Its menu is filled when it opens.
    btnConfigFilter = KLAddToolbuttonWithMenu(
        toolbar, QStringLiteral("Ansicht"), 200, 147, QStringLiteral("Ansichtseinstellungen laden/speichern"), true,
        click, tbsDropDown, [this](QObject *menu) { ViewSettingsMenuPopup(qobject_cast<QMenu *>(menu)); });
    // Each view is followed by a separator and another one is added after the loop, so two stand
    // side by side until this tidies them.
    TidyToolbarSeparators(toolbar);
    applyToolbarImages(toolbar);
    // Repeated although it was set at the start, because the buttons added in between need the
    // caption style too.
    KLSetToolbarShowCaptions(toolbar, true);
    toolbar->show();
}

// ---- the own window ---------------------------------------------------------------------

TqvKLCustomTree *TqvKLCustomTree::CreateNewTreeView(QWidget *)
{
    // OpenInWindow takes a null result as a sign that the tree has no window of its own.
    return nullptr;
}

void TqvKLCustomTree::OpenInWindow(QWidget *parentform, const QString &caption, const QString &guid_nr,
                                   const QString &aTreeGUID, QWidget *PreviewControl)
{
    // Collected before the new window exists, so the list used for choosing its name does not
    // contain the window itself.
    QStringList names;
    for (const QWidget *widget : QApplication::topLevelWidgets())
        names << widget->objectName();
    auto *form = new QWidget(parentform, Qt::Window);
    // Closing the window destroys it together with its children, so nobody has to keep or delete
    // the pointer.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setObjectName(KLTreeWindowName(objectName(), TreeGUID(), names));
    const int dpi = parentform ? GetControlDpi(parentform) : 96;
    form->resize(ScaleValueByDpi(800, dpi, false), ScaleValueByDpi(600, dpi, false));
    form->setWindowTitle(caption);
    // The filter is given this tree and not the new one, so the opening tree handles the closing
    // as long as it exists.
    form->installEventFilter(new TreeWindowCloseFilter(form, this));

    // centred over the parent, kept inside the work area
    const QScreen *screen = parentform && parentform->screen() ? parentform->screen() : QApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QWidget *active = QApplication::activeWindow();
    const QPoint origin = active ? active->pos() : work.topLeft();
    const int parentWidth = parentform ? parentform->width() : work.width();
    const int parentHeight = parentform ? parentform->height() : work.height();
    // Each coordinate is capped so that the right and lower edges stay inside. With an active
    // window at (100, 50), a parent of 1000 x 800, a form of 800 x 600 and a work area of 1920 x
    // 1080 it is 100 + 100 = 200 and 100 + 50 = 150, below the caps 1120 and 480.
    form->move(std::min((parentWidth - form->width()) / 2 + origin.x(), work.width() - form->width()),
               std::min((parentHeight - form->height()) / 2 + origin.y(), work.height() - form->height()));
    TKLWidgetForm placement(form);
    // Comes after the default size and place, so that a stored position can replace them.
    KLRestoreFormPositionAll(&placement, false);

    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    auto *toolbar = new QToolBar(form);
    auto *filter = new QToolBar(form);
    auto *views = new QToolBar(form);
    KLSetToolbarShowCaptions(toolbar, true);
    for (QToolBar *list : {filter, views}) {
        KLSetToolbarListStyle(list, true);
        KLSetToolbarShowCaptions(list, true);
        list->setContentsMargins(4, 0, 0, 0);
    }
    for (QToolBar *bar : {toolbar, filter, views})
        layout->addWidget(bar);

    TqvKLCustomTree *tree = CreateNewTreeView(form);
    if (!tree) {
        // The window has not been shown yet and just goes away. PreviewControl is moved only
        // further down, so it still has its old parent here.
        form->deleteLater();
        return;
    }
    if (PreviewControl) {
        auto *splitter = new QSplitter(Qt::Vertical, form);
        splitter->addWidget(tree);
        // The control moves into the new window. As a child of the splitter it is destroyed with
        // the window.
        PreviewControl->setParent(splitter);
        splitter->addWidget(PreviewControl);
        // The splitter treats the numbers as weights: at 96 dpi and a height of 600 they are 600
        // and 200, so the tree gets about three quarters.
        splitter->setSizes({form->height(), ScaleValueByDpi(200, dpi, false)});
        layout->addWidget(splitter, 1);
    } else {
        tree->setParent(form);
        layout->addWidget(tree, 1);
    }
    // Passes the new tree's signal on as this tree's own, so that those listening here also hear
    // its reads. It must be connected before the Read below.
    connect(tree, &TqvKLCustomTree::OnBeforeRead, this, &TqvKLCustomTree::OnBeforeRead);
    // All settings and toolbars are handed over before Initialize and Read, which work with them.
    tree->SetTreeGUID(aTreeGUID);
    tree->SetDisplayDataWithoutMaster(FDisplayDataWithoutMaster);
    tree->SetRereadOnMasterChanged(FRereadOnMasterChanged);
    tree->setDragDropMode(dragDropMode());
    tree->SetOptions(FOptions);
    tree->SetToolbar(toolbar);
    tree->SetToolbarFilter(filter);
    tree->SetToolbarViews(views);
    tree->Initialize(0);
    tree->Read(guid_nr);
    // Shown only after the first read, so the window appears with its list in place.
    form->show();
}

void TqvKLCustomTree::OnCloseForm(QWidget *form)
{
    if (!form)
        return;
    // Called from the close filter while the window still exists; its position can be read then.
    TKLWidgetForm placement(form);
    KLSaveFormPositionAll(&placement);
}

// ---- keys and mouse ---------------------------------------------------------------------

TKLTreeKeyRules TqvKLCustomTree::KeyRules() const
{
    // Built anew for each key, so changes of options, focus or the read-only state take effect
    // with the next key.
    TKLTreeKeyRules rules;
    rules.actionDisabledNew = HasOption(klopActionDisabledNew);
    rules.actionDisabledEdit = HasOption(klopActionDisabledEdit);
    rules.actionDisabledDelete = HasOption(klopActionDisabledDelete);
    rules.disableRefreshWithF5 = HasOption(klopDisableRefreshWithF5);
    rules.disableEditOnKeyPress = HasOption(klopDisableEditOnKeyPress);
    rules.readOnly = GetReadOnly();
    rules.hasFocusedNode = FocusedNode() != nullptr;
    return rules;
}

// A key the open editor of a cell let through to the list (Return, which the
// editor's delegate commits after the key, or a key the editor has no use for).
bool TqvKLCustomTree::KeyFromCellEditor() const
{
    // An open editor has the keyboard focus itself. When a key arrives while the view is editing
    // but does not have the focus, it was passed up by that editor.
    return KLViewIsEditing(this) && !hasFocus();
}

void TqvKLCustomTree::keyPressEvent(QKeyEvent *event)
{
    if (KeyFromCellEditor()) {
        // Return and Enter end the editing and nothing else: no command of the
        // list (it would open the record on its old text before the new one is
        // stored) and no default button of the window around it.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            return;
        }
        QTreeView::keyPressEvent(event);
        return;
    }
    // One snapshot serves both decisions. The handling in between may move the focus, and the edit
    // command below is still judged by the state in which the key arrived.
    const TKLTreeKeyRules rules = KeyRules();
    // typing on a node opens its editor before the view's own type-ahead search
    if (KLTreeMayStartEditOnKey(rules) && StartEditOnKey(this, event))
        event->accept();
    else
        QTreeView::keyPressEvent(event);
    if (KLTreeKeyPressAction(event->key(), event->modifiers(), rules) == TKLTreeKeyAction::Edit) {
        event->accept();
        ExecuteActionEdit(QString());
    }
}

void TqvKLCustomTree::keyReleaseEvent(QKeyEvent *event)
{
    // The commands run on release and not on press. A held key also produces repeated releases,
    // which are skipped below, so holding Delete runs the command once.
    QTreeView::keyReleaseEvent(event);
    // Delete, Insert and F5 in a cell's editor edit its text, not the list
    if (event->isAutoRepeat() || KeyFromCellEditor())
        return;
    switch (KLTreeKeyReleaseAction(event->key(), event->modifiers(), KeyRules())) {
    case TKLTreeKeyAction::Delete:
        ExecuteActionDelete(QString());
        break;
    case TKLTreeKeyAction::Read:
        Read(QString());
        break;
    case TKLTreeKeyAction::New: {
        // ExecuteActionNew needs a variable for the key; what it holds afterwards is not used
        // here.
        QString guid_nr;
        ExecuteActionNew(guid_nr);
        break;
    }
    default:
        // Other keys leave without accept(), so the event stays as the base class left it.
        return;
    }
    event->accept();
}

void TqvKLCustomTree::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // The press is swallowed before the view sees it, so neither focus nor selection changes on a
    // node that cannot take the focus.
    if (at.isValid() && !NodeCanFocus(NodeOfIndex(at))) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
    if (HasOption(klopAllowEmptySelection) && !indexAt(event->position().toPoint()).isValid()) {
        // The position is looked up a second time above because the base handler may have expanded
        // or collapsed rows. A click on the empty area then drops selection and focus.
        ClearSelection();
        SetFocusedNode(nullptr);
        Q_EMIT OnSelectionChanged();
    }
}

QModelIndex TqvKLCustomTree::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // The view proposes a target, and the rest only steps over nodes that cannot take the focus.
    const QModelIndex target = QTreeView::moveCursor(cursorAction, modifiers);
    if (!target.isValid() || NodeCanFocus(NodeOfIndex(target)))
        return target;
    const QModelIndex current = currentIndex();
    const bool down = cursorAction == MoveDown || cursorAction == MoveNext || cursorAction == MovePageDown
                      || cursorAction == MoveEnd;
    const auto step = [this](const QModelIndex &i, bool below) { return below ? indexBelow(i) : indexAbove(i); };
    // Searches on in the direction of the key first.
    for (QModelIndex i = step(target, down); i.isValid(); i = step(i, down))
        if (NodeCanFocus(NodeOfIndex(i)))
            return i.siblingAtColumn(target.column());
    // Then searches back towards the current row and stops there. With rows 0 to 5, the current
    // one 1, and 4 and 5 unable to take the focus, End targets 5, finds nothing below, passes 4
    // and lands on 3.
    for (QModelIndex i = step(target, !down); i.isValid(); i = step(i, !down)) {
        if (current.isValid() && i.row() == current.row() && i.parent() == current.parent())
            break;
        if (NodeCanFocus(NodeOfIndex(i)))
            return i.siblingAtColumn(target.column());
    }
    // No other row can take the focus, so the cursor stays where it is.
    return current;
}

// ---- moving rows by drag and drop within the list

namespace {
// A format of its own, so that text or files dragged in from elsewhere are not taken for rows.
constexpr char kTreeRowsMimeType[] = "application/x-kl-treerows";
}

void TqvKLCustomTree::SetMoveRowsByDrag(bool on)
{
    m_moveRowsByDrag = on;
    // The token is created once and kept when dragging is switched off and on. It tells this
    // list's drags from those of another tree that uses the same format.
    if (m_dragToken.isEmpty())
        m_dragToken = QUuid::createUuid().toString();
    setDragEnabled(on);
    setAcceptDrops(on);
    setDropIndicatorShown(on);
    // Switching off sets NoDragDrop and does not return to a mode set earlier.
    setDragDropMode(on ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
}

bool TqvKLCustomTree::NodeCanDrag(const TVirtualNode *) const
{
    // With this answer DraggedRowsMime finds no keys and no drag starts, even when moving rows is
    // switched on.
    return false;
}

bool TqvKLCustomTree::MoveDroppedNodes(const QStringList &, const TVirtualNode *, bool)
{
    return false;
}

QMimeData *TqvKLCustomTree::DraggedRowsMime() const
{
    // Nodes that may not be dragged, nodes without a key and repeated keys are left out, so each
    // record is named once.
    QStringList keys;
    for (PVirtualNode node : SelectedNodes())
        if (NodeCanDrag(node) && !NodeKey(node).isEmpty() && !keys.contains(NodeKey(node)))
            keys << NodeKey(node);
    if (keys.isEmpty())
        return nullptr;
    auto *mime = new QMimeData;
    // The first line is the token and each further line one key, as in token, K1, K2. A key must
    // not contain a line break, or draggedKeys would read it as two.
    mime->setData(QString::fromLatin1(kTreeRowsMimeType), (QStringList{m_dragToken} + keys).join(u'\n').toUtf8());
    return mime;
}

void TqvKLCustomTree::startDrag(Qt::DropActions supportedActions)
{
    if (!m_moveRowsByDrag) {
        QTreeView::startDrag(supportedActions);
        return;
    }
    QMimeData *mime = DraggedRowsMime();
    if (!mime)
        return;
    // The drag takes over the data and Qt deletes the drag itself afterwards, so neither is
    // deleted here.
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // The result is not used: the move is done by MoveDroppedNodes during the drop. The view's own
    // startDrag would remove the dragged rows from the model after a move.
    drag->exec(Qt::MoveAction);
}

namespace {
// The keys of a drag of the list with the token, empty for any other.
QStringList draggedKeys(const QMimeData *mime, const QString &token)
{
    if (!mime || !mime->hasFormat(QString::fromLatin1(kTreeRowsMimeType)))
        return {};
    QStringList lines = QString::fromUtf8(mime->data(QString::fromLatin1(kTreeRowsMimeType))).split(u'\n');
    // Taking the first line off leaves only the keys. Splitting always gives at least one entry,
    // and for empty data that is an empty text which does not match the token.
    if (lines.isEmpty() || lines.takeFirst() != token)
        return {};
    return lines;
}
} // namespace

void TqvKLCustomTree::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_moveRowsByDrag) {
        QTreeView::dragEnterEvent(event);
        return;
    }
    if (draggedKeys(event->mimeData(), m_dragToken).isEmpty()) {
        // A foreign drag is refused on entry, so it shows as not allowed over the whole list.
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TqvKLCustomTree::dragMoveEvent(QDragMoveEvent *event)
{
    if (!m_moveRowsByDrag) {
        QTreeView::dragMoveEvent(event);
        return;
    }
    const bool ours = !draggedKeys(event->mimeData(), m_dragToken).isEmpty();
    // A drop needs a row as its reference, so the empty area below the last row is refused.
    if (!ours || !indexAt(event->position().toPoint()).isValid()) {
        event->ignore();
        return;
    }
    QTreeView::dragMoveEvent(event);   // the drop indicator
    // Set after the base handler, which decides on the event by its own rules; this answer has to
    // be the last.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TqvKLCustomTree::dropEvent(QDropEvent *event)
{
    if (!m_moveRowsByDrag) {
        QTreeView::dropEvent(event);
        return;
    }
    const QStringList keys = draggedKeys(event->mimeData(), m_dragToken);
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // The base dropEvent is not called, so the dragging state and the drop indicator are ended
    // here. It happens before the tests, so that a refused drop leaves no indicator behind either.
    setState(NoState);
    viewport()->update();
    if (keys.isEmpty() || !index.isValid()) {
        event->ignore();
        return;
    }
    // The lower half of the row means behind it. For a row at 40 with height 20 the centre is 49,
    // so a drop at 50 goes after the row and one at 49 before it.
    const bool after = at.y() > visualRect(index).center().y();
    // The move is reported to the drag only when it was carried out; otherwise the event is
    // ignored.
    if (MoveDroppedNodes(keys, NodeOfIndex(index), after)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TqvKLCustomTree::contextMenuEvent(QContextMenuEvent *event)
{
    // Kept before the menu opens, so that its entries can tell which column was clicked. It is -1
    // beside the columns.
    PopupmenuColumn = columnAt(event->pos().x());
    if (FPopupMenu) {
        FPopupMenu->popup(event->globalPos());
        event->accept();
        return;
    }
    QTreeView::contextMenuEvent(event);
}

} // namespace kl
