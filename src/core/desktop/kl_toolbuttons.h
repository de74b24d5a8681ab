#pragma once
// Toolbar buttons and menu items that carry values for their command handlers,
// and the routines the trees and dialogs use to build their toolbars at run
// time: buttons, separators and drop-down menus, lookups by command number
// (the button's tag) and the tidying of separators after buttons were hidden.
//
// A toolbar is a QToolBar holding TToolbuttonExtended widgets in button order,
// in rows that wrap where the toolbar is too narrow (kl_toolbarflow.h);
// a separator is a button of the separator style with the tag -1. Which
// separators to hide and which button a tag finds are decided by plain
// functions over (style, tag, visible) lists; the widget routines only read
// and apply them.

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QToolButton>

#include <functional>
#include <vector>

class QToolBar;

namespace kl {

// Button styles: a plain button, a button with a drop-down menu, a separator.
enum TKLToolButtonStyle : int { tbsButton = 0, tbsDropDown = 2, tbsSeparator = 3 };

// A handler that is told which button or item was clicked, or which menu is about to open.
using TKLNotifyEvent = std::function<void(QObject *sender)>;

// The values a command handler reads from the button or item it was called for.
struct TKLExtendedValues {
    QString Guid_Nr;   // key of the record the command belongs to
    QString String1, String2, String3;
    int Integer1 = 0, Integer2 = 0, Integer3 = 0;
};

// The drop-down menu of a toolbar button: the button's tag, whether items show
// check marks, the image list of its items (nullptr: the normal icon list of
// the current look), an image size of 18 x 18 with margins of 3 at the top and
// 2 at the right; the popup handler runs before the menu opens.
class TKLToolbuttonMenu : public QMenu {
public:
    explicit TKLToolbuttonMenu(QWidget *parent = nullptr);
    int Tag = 0;
    bool ShowCheckMarks = true;
    QPointer<QObject> Images;
    QSize ImageSize{18, 18};
    int ImageMarginTop = 3;
    int ImageMarginRight = 2;
    TKLNotifyEvent OnPopup;
};

class TToolbuttonExtended : public QToolButton, public TKLExtendedValues {
public:
    explicit TToolbuttonExtended(QWidget *parent = nullptr);

    int Tag = 0;          // command number; -1 for separators
    int ImageIndex = -1;  // picture of the toolbar's image list
    TKLNotifyEvent OnClick;

    int Style() const { return m_style; }
    // Sets the style: a separator is 4 pixels wide without text, a drop-down
    // button opens its menu from the arrow beside it.
    void SetStyle(int style);
    // The button's own visibility, kept apart from whether its toolbar is shown.
    bool ButtonVisible() const { return m_visible; }
    void SetButtonVisible(bool visible);
    // The drop-down menu; nullptr when the button has none.
    TKLToolbuttonMenu *DropdownMenu() const;
    // Replaces the drop-down menu (the old one is freed); nullptr removes it.
    void SetDropdownMenu(TKLToolbuttonMenu *menu);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_style = tbsButton;
    bool m_visible = true;
};

// A menu item with the values of its command handler.
class TMenuItemExtended : public QAction, public TKLExtendedValues {
public:
    explicit TMenuItemExtended(QObject *parent = nullptr) : QAction(parent) {}
    explicit TMenuItemExtended(const QString &text, QObject *parent = nullptr) : QAction(text, parent) {}

    int Tag = 0;          // command number
    int ImageIndex = -1;  // picture of the menu's image list
    int GroupIndex = 0;   // radio group (0: none)
};

// ---- the rules, over the buttons in button order

struct TKLToolbarEntry {
    int style = tbsButton;
    int tag = 0;
    bool visible = true;
};

// The caption of a button: the text without its hot-key markers ("&&" stays a single "&").
QString KLStripHotkey(const QString &caption);
// Index of the first entry with the tag that is not a separator; -1 when none.
int KLFindToolbarEntryByTag(const std::vector<TKLToolbarEntry> &entries, int tag);
// True when an entry that is not a separator carries one of the tags and is visible.
bool KLAnyToolbarTagVisible(const std::vector<TKLToolbarEntry> &entries, const std::vector<int> &tags);
// Hides a separator that follows a separator (by style only, whether or not the earlier one is visible).
void KLHideDoubleSeparators(std::vector<TKLToolbarEntry> &entries);
// Hides the first visible entry when it is a separator, then the doubles.
void KLTidySeparators(std::vector<TKLToolbarEntry> &entries);

// ---- toolbars

// The buttons of the toolbar in button order.
std::vector<TToolbuttonExtended *> KLToolbarButtons(const QToolBar *toolbar);
std::vector<TKLToolbarEntry> KLToolbarEntries(const QToolBar *toolbar);

// A new button at the end of the toolbar; nullptr without a toolbar. Caption "-"
// makes a 4-pixel separator without text; a drop-down style gets a menu with the
// popup handler, the button's tag, the check-mark flag and the image list.
TToolbuttonExtended *KLCreateToolbutton(QToolBar *toolbar, const QString &caption, int tag, int imageIndex,
                                        const QString &hint, bool visible, TKLNotifyEvent onClick, int style,
                                        TKLNotifyEvent onPopup, QObject *menuImages, bool showCheckMarks,
                                        bool enabled);
TToolbuttonExtended *KLAddToolbutton(QToolBar *toolbar, const QString &caption, int tag, int imageIndex,
                                     const QString &hint, bool visible, TKLNotifyEvent onClick, bool enabled = true);
TToolbuttonExtended *KLAddToolbuttonWithMenu(QToolBar *toolbar, const QString &caption, int tag, int imageIndex,
                                             const QString &hint, bool visible, TKLNotifyEvent onClick, int style,
                                             TKLNotifyEvent onPopup, bool enabled = true);
// A separator (tag -1), named when a name is given.
TToolbuttonExtended *KLAddToolbarSeparator(QToolBar *toolbar, const QString &name, bool visible);
// A separator that shows only when a button with one of the tags exists and is visible.
TToolbuttonExtended *AddToolbarSeparatorIfVisible(QToolBar *toolbar, const QString &name, const std::vector<int> &tags);

// The first button with the tag that is not a separator; nullptr when none or no toolbar.
TToolbuttonExtended *GetToolbuttonByTag(const QToolBar *toolbar, int tag);
void SetToolbuttonHint(QToolBar *toolbar, int tag, const QString &hint);
TToolbuttonExtended *SetToolbuttonVisible(QToolBar *toolbar, int tag, bool visible);
void SetToolbuttonImageIndex(QToolBar *toolbar, int tag, int imageIndex);
// Changes the button's style: a drop-down style gets a new menu (the old one is
// freed), any other style loses its menu.
void SetToolbuttonDropdown(QToolBar *toolbar, int tag, int style, TKLNotifyEvent onPopup, QObject *images,
                           bool showCheckMarks);
bool IsToolbuttonVisible(const QToolBar *toolbar, int tag);
void TidyToolbarSeparators(QToolBar *toolbar);
void HideDoubleToolbarSeparators(QToolBar *toolbar);

// ---- menus

// Where AddMenuItemExtended puts a separator.
enum TKLMenuSeparatorMode : int { msmNone = 0, msmAfter = 1, msmBefore = 2 };
// Adds the item under the parent item (its submenu, made when missing), else at
// the top level of the menu (a QMenu or a QMenuBar); with a separator before or after it.
void AddMenuItemExtended(QAction *item, QWidget *menu, QAction *parentItem, int separatorMode);

// The focus-highlight hook every database dialog calls when it is created; it does nothing.
void KLInitFocusHelper(QWidget *form);

} // namespace kl
