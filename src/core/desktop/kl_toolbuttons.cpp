/*
 * Builds toolbars out of tagged buttons and changes them later by tag. Creation sends each button
 * into the toolbar's strip; lookups and separator tidying go the other way, reading the buttons
 * back as a list of widgets and a parallel list of plain entries. The rules work on the entries,
 * and an index found there picks the widget at the same place, so both lists must be taken with no
 * change to the toolbar in between. Menu items are added by a separate routine that shares none of
 * this.
 */
#include "kl_toolbuttons.h"

#include "kl_toolbarflow.h"

#include <QStyleOption>
#include <QStylePainter>
#include <QToolBar>

#include <algorithm>

namespace kl {

// The handler is looked up when the signal fires, so OnPopup may be set or replaced after
// construction, as newDropdownMenu does.
TKLToolbuttonMenu::TKLToolbuttonMenu(QWidget *parent) : QMenu(parent)
{
    connect(this, &QMenu::aboutToShow, this, [this] {
        if (OnPopup)
            OnPopup(this);
    });
}

TToolbuttonExtended::TToolbuttonExtended(QWidget *parent) : QToolButton(parent)
{
    connect(this, &QToolButton::clicked, this, [this] {
        if (OnClick)
            OnClick(this);
    });
}

void TToolbuttonExtended::SetStyle(int style)
{
    m_style = style;
    if (style == tbsSeparator) {
        setText(QString());
        setFixedWidth(4);
        setAutoRaise(true);
        setFocusPolicy(Qt::NoFocus);
    }
    // With MenuButtonPopup a click on the button itself still runs OnClick; only the arrow part
    // opens the menu.
    setPopupMode(style == tbsDropDown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
}

void TToolbuttonExtended::paintEvent(QPaintEvent *event)
{
    if (m_style != tbsSeparator) {
        QToolButton::paintEvent(event);
        return;
    }
    // A separator skips the tool button painting altogether, so no frame or hover effect appears,
    // just the style's separator line.
    QStylePainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;   // a horizontal toolbar: a vertical line
    painter.drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, option);
}

void TToolbuttonExtended::SetButtonVisible(bool visible)
{
    // Remembered separately because QWidget::isVisible is also false while a parent is hidden,
    // which would make the separator rules see every button of a hidden toolbar as hidden.
    m_visible = visible;
    setVisible(visible);
}

TKLToolbuttonMenu *TToolbuttonExtended::DropdownMenu() const
{
    return dynamic_cast<TKLToolbuttonMenu *>(menu());
}

void TToolbuttonExtended::SetDropdownMenu(TKLToolbuttonMenu *newMenu)
{
    QMenu *old = menu();
    // The new menu is attached before the old one is deleted. Passing the menu already in use
    // keeps it, and nullptr just detaches and frees the old one.
    setMenu(newMenu);
    if (old && old != newMenu)
        delete old;
}

// ---- rules

QString KLStripHotkey(const QString &caption)
{
    QString result;
    result.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            // The second "&" is skipped so that it doesn't start a marker of its own: "&Save &&
            // Close" becomes "Save & Close". A lone "&" at the end is dropped.
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                result += u'&';
                ++i;
            }
            continue;
        }
        result += caption[i];
    }
    return result;
}

int KLFindToolbarEntryByTag(const std::vector<TKLToolbarEntry> &entries, int tag)
{
    // With duplicate tags the first entry wins, even if it is hidden. Separators are passed over,
    // so looking up their tag -1 doesn't return one.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].tag == tag && entries[i].style != tbsSeparator)
            return int(i);
    return -1;
}

bool KLAnyToolbarTagVisible(const std::vector<TKLToolbarEntry> &entries, const std::vector<int> &tags)
{
    // Each tag is judged by its first matching entry alone; a visible duplicate behind a hidden
    // one doesn't count. An empty tag list gives false.
    return std::any_of(tags.begin(), tags.end(), [&](int tag) {
        const int i = KLFindToolbarEntryByTag(entries, tag);
        return i >= 0 && entries[size_t(i)].visible;
    });
}

void KLHideDoubleSeparators(std::vector<TKLToolbarEntry> &entries)
{
    // Runs from the last index down to 1, so entries[i - 1] exists, and lists of zero or one entry
    // are left alone. For separator, separator, separator, button it hides indexes 2 and 1 and
    // keeps 0. A hidden button between two separators still keeps them apart.
    for (size_t i = entries.size(); i-- > 1;)
        if (entries[i].style == tbsSeparator && entries[i - 1].style == tbsSeparator)
            entries[i].visible = false;
}

void KLTidySeparators(std::vector<TKLToolbarEntry> &entries)
{
    // Hidden entries in front are skipped: for hidden button, separator, button the separator
    // leads the visible row and is hidden. A separator at the end stays.
    const auto first = std::find_if(entries.begin(), entries.end(), [](const TKLToolbarEntry &e) { return e.visible; });
    if (first != entries.end() && first->style == tbsSeparator)
        first->visible = false;
    KLHideDoubleSeparators(entries);
}

// ---- toolbars

std::vector<TToolbuttonExtended *> KLToolbarButtons(const QToolBar *toolbar)
{
    std::vector<TToolbuttonExtended *> buttons;
    if (!toolbar)
        return buttons;
    for (QAction *action : toolbar->actions()) {
        QWidget *widget = toolbar->widgetForAction(action);
        // Buttons normally sit in the strip, which is a single widget to the toolbar, so it is
        // opened up here. Buttons placed directly on the toolbar are also taken; other widgets are
        // left out.
        if (auto *strip = dynamic_cast<TKLToolbarStrip *>(widget)) {
            for (QWidget *w : strip->Buttons())
                if (auto *button = dynamic_cast<TToolbuttonExtended *>(w))
                    buttons.push_back(button);
        } else if (auto *button = dynamic_cast<TToolbuttonExtended *>(widget)) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

std::vector<TKLToolbarEntry> KLToolbarEntries(const QToolBar *toolbar)
{
    // Entry i describes button i of KLToolbarButtons; callers rely on this to get from an index
    // back to the widget.
    std::vector<TKLToolbarEntry> entries;
    for (const TToolbuttonExtended *button : KLToolbarButtons(toolbar))
        entries.push_back({button->Style(), button->Tag, button->ButtonVisible()});
    return entries;
}

namespace {

TKLToolbuttonMenu *newDropdownMenu(TToolbuttonExtended *button, TKLNotifyEvent onPopup, QObject *images,
                                   bool showCheckMarks)
{
    // The button is the menu's parent, so the menu is freed with it unless SetDropdownMenu
    // replaces it earlier.
    auto *menu = new TKLToolbuttonMenu(button);
    menu->OnPopup = std::move(onPopup);
    menu->Tag = button->Tag;
    menu->ShowCheckMarks = showCheckMarks;
    menu->Images = images;
    return menu;
}

// Applies the visibility the rule decided to the buttons it was computed from.
void applyVisibility(const std::vector<TToolbuttonExtended *> &buttons, const std::vector<TKLToolbarEntry> &entries)
{
    // Both lists must have the same length and order. Buttons already in the wanted state aren't
    // touched, which spares needless layout work.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->ButtonVisible() != entries[i].visible)
            buttons[i]->SetButtonVisible(entries[i].visible);
}

} // namespace

TToolbuttonExtended *KLCreateToolbutton(QToolBar *toolbar, const QString &caption, int tag, int imageIndex,
                                        const QString &hint, bool visible, TKLNotifyEvent onClick, int style,
                                        TKLNotifyEvent onPopup, QObject *menuImages, bool showCheckMarks,
                                        bool enabled)
{
    if (!toolbar)
        return nullptr;
    auto *button = new TToolbuttonExtended(toolbar);
    // The caption alone decides here: for "-" the tag, style, hint and handlers passed in are
    // ignored.
    if (caption == QLatin1String("-")) {
        button->SetStyle(tbsSeparator);
    } else {
        button->setText(KLStripHotkey(caption));
        button->Tag = tag;
        button->OnClick = std::move(onClick);
        button->ImageIndex = imageIndex;
        button->setToolTip(hint);
        button->SetStyle(style);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        button->setEnabled(enabled);
        // Comes after Tag is set, because newDropdownMenu copies the button's tag into the menu.
        if (style == tbsDropDown)
            button->SetDropdownMenu(newDropdownMenu(button, std::move(onPopup), menuImages, showCheckMarks));
    }
    // in rows that wrap where the toolbar is too narrow, never behind its extension arrow
    KLToolbarStrip(toolbar)->AddButton(button);
    // Set once the button is in the strip, since Qt hides a widget when its parent changes.
    button->SetButtonVisible(visible);
    return button;
}

TToolbuttonExtended *KLAddToolbutton(QToolBar *toolbar, const QString &caption, int tag, int imageIndex,
                                     const QString &hint, bool visible, TKLNotifyEvent onClick, bool enabled)
{
    return KLCreateToolbutton(toolbar, caption, tag, imageIndex, hint, visible, std::move(onClick), tbsButton, {},
                              nullptr, true, enabled);
}

TToolbuttonExtended *KLAddToolbuttonWithMenu(QToolBar *toolbar, const QString &caption, int tag, int imageIndex,
                                             const QString &hint, bool visible, TKLNotifyEvent onClick, int style,
                                             TKLNotifyEvent onPopup, bool enabled)
{
    return KLCreateToolbutton(toolbar, caption, tag, imageIndex, hint, visible, std::move(onClick), style,
                              std::move(onPopup), nullptr, true, enabled);
}

TToolbuttonExtended *KLAddToolbarSeparator(QToolBar *toolbar, const QString &name, bool visible)
{
    TToolbuttonExtended *separator =
        KLCreateToolbutton(toolbar, QStringLiteral("-"), -1, -1, QString(), visible, {}, tbsSeparator, {}, nullptr,
                           true, true);
    if (!separator)
        return nullptr;
    // KLCreateToolbutton doesn't store the tag for a separator, so it is set here.
    separator->Tag = -1;
    separator->SetButtonVisible(visible);
    if (!name.isEmpty())
        separator->setObjectName(name);
    return separator;
}

TToolbuttonExtended *AddToolbarSeparatorIfVisible(QToolBar *toolbar, const QString &name, const std::vector<int> &tags)
{
    // Visibility is decided from the buttons present at this moment, so add the tagged buttons
    // first. The separator is created in either case, and later changes to those buttons don't
    // update it.
    return KLAddToolbarSeparator(toolbar, name, KLAnyToolbarTagVisible(KLToolbarEntries(toolbar), tags));
}

TToolbuttonExtended *GetToolbuttonByTag(const QToolBar *toolbar, int tag)
{
    const std::vector<TToolbuttonExtended *> buttons = KLToolbarButtons(toolbar);
    const int i = KLFindToolbarEntryByTag(KLToolbarEntries(toolbar), tag);
    return i < 0 ? nullptr : buttons[size_t(i)];
}

void SetToolbuttonHint(QToolBar *toolbar, int tag, const QString &hint)
{
    if (TToolbuttonExtended *button = GetToolbuttonByTag(toolbar, tag))
        button->setToolTip(hint);
}

TToolbuttonExtended *SetToolbuttonVisible(QToolBar *toolbar, int tag, bool visible)
{
    TToolbuttonExtended *button = GetToolbuttonByTag(toolbar, tag);
    if (button)
        button->SetButtonVisible(visible);
    return button;
}

void SetToolbuttonImageIndex(QToolBar *toolbar, int tag, int imageIndex)
{
    if (TToolbuttonExtended *button = GetToolbuttonByTag(toolbar, tag))
        button->ImageIndex = imageIndex;
}

void SetToolbuttonDropdown(QToolBar *toolbar, int tag, int style, TKLNotifyEvent onPopup, QObject *images,
                           bool showCheckMarks)
{
    TToolbuttonExtended *button = GetToolbuttonByTag(toolbar, tag);
    if (!button)
        return;
    // Any earlier menu is replaced along with its popup handler, even if the style stays the same.
    button->SetStyle(style);
    button->SetDropdownMenu(style == tbsDropDown ? newDropdownMenu(button, std::move(onPopup), images, showCheckMarks)
                                                 : nullptr);
}

bool IsToolbuttonVisible(const QToolBar *toolbar, int tag)
{
    const TToolbuttonExtended *button = GetToolbuttonByTag(toolbar, tag);
    return button && button->ButtonVisible();
}

void TidyToolbarSeparators(QToolBar *toolbar)
{
    const std::vector<TToolbuttonExtended *> buttons = KLToolbarButtons(toolbar);
    std::vector<TKLToolbarEntry> entries = KLToolbarEntries(toolbar);
    // The rules only ever hide. A separator hidden earlier stays hidden when buttons reappear,
    // until someone shows it again.
    KLTidySeparators(entries);
    applyVisibility(buttons, entries);
}

void HideDoubleToolbarSeparators(QToolBar *toolbar)
{
    const std::vector<TToolbuttonExtended *> buttons = KLToolbarButtons(toolbar);
    std::vector<TKLToolbarEntry> entries = KLToolbarEntries(toolbar);
    // Unlike TidyToolbarSeparators, this leaves a separator at the front visible.
    KLHideDoubleSeparators(entries);
    applyVisibility(buttons, entries);
}

// ---- menus

void AddMenuItemExtended(QAction *item, QWidget *menu, QAction *parentItem, int separatorMode)
{
    if (!item)
        return;
    QWidget *target = menu;
    if (parentItem) {
        QMenu *sub = parentItem->menu();
        if (!sub) {
            sub = new QMenu(menu);
            parentItem->setMenu(sub);
        }
        target = sub;
    }
    if (!target)
        return;
    // Made by hand because the target is a plain QWidget, which has no addSeparator; the target
    // owns the new action.
    auto addSeparator = [target] {
        auto *separator = new QAction(target);
        separator->setSeparator(true);
        target->addAction(separator);
    };
    if (separatorMode == msmBefore)
        addSeparator();
    // QWidget::addAction doesn't take ownership, so the item's lifetime stays with its own parent
    // or the caller.
    target->addAction(item);
    if (separatorMode == msmAfter)
        addSeparator();
}

void KLInitFocusHelper(QWidget *) {}

} // namespace kl
