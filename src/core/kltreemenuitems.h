#pragma once
// One item of a list's menu held as data: the context menus and toolbar
// drop-down menus of the lists are built as lists of these (caption, command,
// data, check mark, radio group, bold, image, enabled, visible, children),
// tested without widgets and turned into a QMenu by one builder on the
// desktop side (kl_treemenubuilder.h).

#include <QString>
#include <QStringList>

#include <vector>

namespace kl {

enum class TKLTreeMenuItemKind : quint8 {
    Item,      // runs its command with its data
    Separator,
    Submenu,   // a header of the children; no command
    Title      // a disabled bold caption (on top of a drop-down menu, or a label)
};

// What fills a sub-menu that is not built from data: the tree base's
// visibility menu, or the reports a host adds.
enum class TKLTreeMenuFiller : quint8 { None, Visibility, Reports };

// The picture list the images of a menu's items index: the common icons, the
// colour squares of the task or note categories or the pictures of the item
// categories.
enum class TKLTreeMenuImages : quint8 { Common, TodoCategories, ItemCategories, NoteCategories };

struct TKLTreeMenuItem {
    TKLTreeMenuItemKind kind = TKLTreeMenuItemKind::Item;
    QString caption;
    int command = -1;             // the tree's command number; -1 none
    QString data;                 // String1: the command's data
    QString data2, data3, guid;   // String2, String3, Guid_Nr: more values a handler reads
    bool checked = false;
    bool autoCheck = false;
    bool enabled = true;
    bool visible = true;
    int radioGroup = 0;           // above 0: a radio item of that group
    bool bold = false;
    int image = -1;               // picture of the menu's list; -1 none
    bool separatorBefore = false; // a separator in front of it, only while it is visible
    bool otherHandler = false;    // clicks into the list's second handler, not the command dispatcher
    TKLTreeMenuFiller filler = TKLTreeMenuFiller::None;
    TKLTreeMenuImages childImages = TKLTreeMenuImages::Common; // the list of the children's pictures
    std::vector<TKLTreeMenuItem> children;

    bool isSeparator() const { return kind == TKLTreeMenuItemKind::Separator; }
};
using TKLTreeMenu = std::vector<TKLTreeMenuItem>;

// An entry of the command with its picture, data and enabled state.
TKLTreeMenuItem KLTreeMenuEntry(const QString &caption, int command, int image, const QString &data, bool enabled);
// The item shown or not; the item bold.
TKLTreeMenuItem KLTreeMenuShown(TKLTreeMenuItem item, bool visible);
TKLTreeMenuItem KLTreeMenuBold(TKLTreeMenuItem item);
// A separator; a sub-menu head with its children; a disabled bold caption.
TKLTreeMenuItem KLTreeMenuSeparator();
TKLTreeMenuItem KLTreeMenuSubmenu(const QString &caption, int image, TKLTreeMenu children);
TKLTreeMenuItem KLTreeMenuTitle(const QString &caption);
// Removes invisible items, repeated captions, empty sub-menus (but those a
// filler fills) and doubled, leading or trailing separators, at every level.
void KLTidyTreeMenu(TKLTreeMenu &menu);
// The items under the header of a drop-down menu (a title and a separator),
// which only a toolbar without button captions shows.
TKLTreeMenu KLTreeMenuWithHeader(bool toolbarShowsCaptions, const QString &header, TKLTreeMenu items);

// ---- reading a menu
// The first item with the caption, searched depth first; nullptr when none.
const TKLTreeMenuItem *KLFindMenuItem(const TKLTreeMenu &menu, const QString &caption);
// The item is there and visible, and so are the sub-menus it sits in.
bool KLMenuOffers(const TKLTreeMenu &menu, const QString &caption);
// The captions of the visible items of the top level, in order.
QStringList KLTreeMenuShownCaptions(const TKLTreeMenu &menu);

} // namespace kl
