/*
 * Gives a form its common look and holds the page selection, redraw and caption helpers that
 * dialogs share. ApplyFormStyle settles position, window colour, icon and font on the form first,
 * then walks the child components and hands them to the first matching row of one process-wide
 * table. Several row treatments read the colour and font back from the form, so the form has to be
 * finished before its children. The user's settings travel as a small context value, which lets
 * the page control style be computed without a widget and applied in a separate step.
 */
#include "kl_formstyle.h"

#include "configuration.h"
#include "kl_buttonedits.h"
#include "kl_colors.h"
#include "kl_desktopalert.h"
#include "kl_formplacement.h"
#include "kl_notifier.h"
#include "kl_toolbuttons.h"
#include "klfuncs_startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>


namespace kl {

// ---- the look in force

bool KLIsClassicGuiMode(int guiMode)
{
    return guiMode != 1 && guiMode != 2;
}

QColor TKLFormStyleContext::formColor() const
{
    // Both branches yield a stored colour, so the conversion to QColor happens once here for
    // either look.
    return KLColorFromStored(classic() ? clBtnFace : generalWindowBackgroundColor);
}

TKLFormStyleContext KLCurrentFormStyleContext()
{
    // The defaults of the struct stand when there is no configuration. The result is a copy, so a
    // later change of the settings shows only when a form is styled again with a new context.
    TKLFormStyleContext context;
    if (const TConfiguration *config = KLConfiguration()) {
        context.guiMode = config->GUIMode;
        context.generalWindowBackgroundColor = config->GeneralWindowBackgroundColor;
    }
    return context;
}

QString GetDefaultFontName()
{
    // The desktop's font for dialogs and icon titles on every installation.
    return QStringLiteral("DejaVu Sans");
}

QFont KLStyledFormFont(const QFont &font, const QString &defaultFamily, bool defaultInstalled)
{
    QFont styled = font;
    // The family test also makes styling repeatable. A 9 point font of another family becomes the
    // default family at 10 points; on a second run the family already matches and the size stays
    // at 10.
    if (defaultInstalled && font.family().compare(defaultFamily, Qt::CaseInsensitive) != 0) {
        styled.setFamily(defaultFamily);
        // Qt reports a point size of -1 for a font that was set in pixels, so such a font grows by
        // one pixel instead.
        if (font.pointSize() > 0)
            styled.setPointSize(font.pointSize() + 1);
        else
            styled.setPixelSize(font.pixelSize() + 1);
    }
    return styled;
}

// ---- the treatments

int KLComponentTag(const QObject *object)
{
    // An unset property gives an invalid QVariant, which converts to 0, so untagged components and
    // a null object read alike.
    return object ? object->property("Tag").toInt() : 0;
}

void KLSetComponentTag(QObject *object, int tag)
{
    if (object)
        object->setProperty("Tag", tag);
}

namespace {

bool isExactlyBold(const QFont &font)
{
    // A font with any further emphasis does not count: bold italic text is taken as deliberately
    // formatted and is not handled as a plain bold caption.
    return font.bold() && !font.italic() && !font.underline() && !font.strikeOut();
}

// Only the Window role changes, so text and button colours stay. The auto-fill flag is needed
// because a child widget otherwise leaves its background to its parent and the new colour would
// not show.
void fillBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

bool isDialogButtonName(const QString &name)
{
    return name == QLatin1String("btnHelp") || name == QLatin1String("btnCancel") || name == QLatin1String("btnOk");
}

// Pictures of the GUI icon list the edits' buttons show: the calendar and
// the browse symbol of the file-name and folder edits.
constexpr int kCalendarImage = 16;
constexpr int kBrowseImage = 133;

// The order of these rows matters, since the first match wins. A row for a derived class has to
// stand before the row of its base class, or the base treatment takes the component.
std::vector<TKLFormStyleRow> builtInRows()
{
    std::vector<TKLFormStyleRow> rows;
    rows.push_back({QStringLiteral("QDateTimeEdit"), KLMatchClass<QDateTimeEdit>(),
                    [](QWidget *, QObject *component, const TKLFormStyleContext &) {
                        // date edits without limits of their own take 1.1.1900 to 1.1.2100
                        auto *edit = static_cast<QDateTimeEdit *>(component);
                        // A fresh edit supplies Qt's own default limits for comparison. Limits
                        // that differ from them were set by the dialog and are kept; the two ends
                        // are tested separately, so an edit with only its own minimum still gets
                        // the maximum of 2100.
                        const QDateTimeEdit unset;
                        if (edit->minimumDate() == unset.minimumDate())
                            edit->setMinimumDate(QDate(1900, 1, 1));
                        if (edit->maximumDate() == unset.maximumDate())
                            edit->setMaximumDate(QDate(2100, 1, 1));
                        // the calendar button shows the calendar of the GUI icon list
                        if (auto *dateEdit = dynamic_cast<TKLDateEdit *>(edit)) {
                            const QPixmap glyph = KLGuiIconImage(kCalendarImage);
                            // A null picture means the icon list has nothing to offer, and the
                            // button then keeps the glyph it has.
                            if (!glyph.isNull())
                                dateEdit->SetButtonGlyph(glyph);
                        }
                    }});
    rows.push_back({QStringLiteral("TKLFileNameEdit"), KLMatchClass<TKLFileNameEdit>(),
                    [](QWidget *, QObject *component, const TKLFormStyleContext &) {
                        // file-name and folder edits: the browse picture of the GUI icon list
                        const QPixmap glyph = KLGuiIconImage(kBrowseImage);
                        if (!glyph.isNull())
                            static_cast<TKLFileNameEdit *>(component)->SetButtonGlyph(glyph);
                    }});
    rows.push_back({QStringLiteral("QToolBar"), KLMatchClass<QToolBar>(),
                    [](QWidget *form, QObject *component, const TKLFormStyleContext &) {
                        auto *toolbar = static_cast<QToolBar *>(component);
                        toolbar->setAutoFillBackground(false);   // the parent's colour shows through
                        // This is the form's font after styling, because ApplyFormStyle sets it
                        // before it reaches the children.
                        toolbar->setFont(form->font());
                        // the overview's buttons show the pictures of the GUI icon list
                        if (toolbar->objectName() != QLatin1String("tbOverview"))
                            return;
                        for (QToolButton *child : toolbar->findChildren<QToolButton *>()) {
                            // The search returns every tool button below the bar, including ones
                            // Qt adds itself. Only the extended kind carries an ImageIndex, so the
                            // others are passed over.
                            auto *button = dynamic_cast<TToolbuttonExtended *>(child);
                            if (!button)
                                continue;
                            const QPixmap picture = KLGuiIconImage(button->ImageIndex);
                            if (!picture.isNull())
                                button->setIcon(QIcon(picture));
                        }
                    }});
    rows.push_back({QStringLiteral("QLabel"), KLMatchClass<QLabel>(),
                    [](QWidget *, QObject *component, const TKLFormStyleContext &) {
                        auto *label = static_cast<QLabel *>(component);
                        // The tag -1 is a label's opt-out: it passes the general test in
                        // ApplyFormStyle, which skips only tags above 0, and is stopped here.
                        if (KLComponentTag(label) == -1 || !isExactlyBold(label->font()))
                            return;
                        QFont font = label->font();
                        font.setBold(true);
                        label->setFont(font);
                    }});
    // The empty treatment still claims group boxes. As the search ends at the first match, a row
    // appended later for the same class would not be reached; it has to replace this one by name
    // or be put before it.
    rows.push_back({QStringLiteral("QGroupBox"), KLMatchClass<QGroupBox>(),
                    [](QWidget *, QObject *, const TKLFormStyleContext &) {}});
    rows.push_back({QStringLiteral("QCheckBox"), KLMatchClass<QCheckBox>(),
                    [](QWidget *form, QObject *component, const TKLFormStyleContext &) {
                        auto *box = static_cast<QCheckBox *>(component);
                        QFont font = box->font();
                        // A plain bold box takes the form's font whole, size included, and is made
                        // bold again. Any other box changes only its family, so an italic 8 point
                        // box remains italic at 8 points.
                        if (isExactlyBold(font)) {
                            font = form->font();
                            font.setBold(true);
                        } else {
                            font.setFamily(form->font().family());
                        }
                        box->setFont(font);
                    }});
    rows.push_back({QStringLiteral("QTabBar"), KLMatchClass<QTabBar>(),
                    [](QWidget *form, QObject *component, const TKLFormStyleContext &) {
                        auto *bar = static_cast<QTabBar *>(component);
                        // For a QTabWidget the bar is a direct child of the control, which is how
                        // the two cases are told apart. Only a free-standing bar is coloured here.
                        if (qobject_cast<QTabWidget *>(bar->parentWidget()))
                            return;   // the bar of a page control follows its control
                        fillBackground(bar, form->palette().color(QPalette::Window));
                    }});
    rows.push_back({QStringLiteral("TKLAdvPageControl"), KLMatchClass<TKLAdvPageControl>(),
                    [](QWidget *, QObject *component, const TKLFormStyleContext &) {
                        StyleAdvPageControl(static_cast<TKLAdvPageControl *>(component));
                    }});
    rows.push_back({QStringLiteral("TKLPageControl"), KLMatchClass<TKLPageControl>(),
                    [](QWidget *, QObject *component, const TKLFormStyleContext &context) {
                        // Stricter than the general tag test: a negative tag also keeps a page
                        // control out of this styling, while the other treatments, labels with -1
                        // apart, still run for it.
                        if (KLComponentTag(component) == 0)
                            ApplyPageControlStyle(static_cast<TKLPageControl *>(component), context);
                    }});
    rows.push_back({QStringLiteral("QPushButton"), KLMatchClass<QPushButton>(),
                    [](QWidget *, QObject *component, const TKLFormStyleContext &context) {
                        auto *button = static_cast<QPushButton *>(component);
                        // The match is by exact object name, case included, so renaming one of
                        // these buttons in a dialog brings its picture back in the flat looks.
                        if (!context.classic() && isDialogButtonName(button->objectName()))
                            button->setIcon(QIcon());
                    }});
    rows.push_back({QStringLiteral("QStatusBar"), KLMatchClass<QStatusBar>(),
                    [](QWidget *form, QObject *component, const TKLFormStyleContext &) {
                        // Reads the colour back from the form rather than from the context, so the
                        // bar also matches a form whose background was left alone, such as the
                        // splash form.
                        fillBackground(static_cast<QStatusBar *>(component), form->palette().color(QPalette::Window));
                    }});
    return rows;
}

TKLClassRows<TKLFormStyleTreatment> &rowTable()
{
    // Built on first use, so other units can register rows during their own start-up without
    // depending on the order in which static objects are initialised.
    static TKLClassRows<TKLFormStyleTreatment> table(builtInRows());
    return table;
}

} // namespace

void KLRegisterFormStyleRow(TKLFormStyleRow row, const QString &before)
{
    // The row applies to forms styled after this call; forms already styled are not visited again.
    rowTable().add(std::move(row), before);
}

QStringList KLFormStyleRowNames()
{
    return rowTable().names();
}

KL_DEFINE_SLOT(KLFormStylePlacementHook)

KL_DEFINE_SLOT(KLFormIconHook)

void ApplyFormStyle(QWidget *form)
{
    ApplyFormStyle(form, KLCurrentFormStyleContext());
}

void ApplyFormStyle(QWidget *form, const TKLFormStyleContext &context)
{
    if (!form)
        return;
    // An installed hook replaces the on-screen correction entirely; the two do not both run. The
    // form wrapper in the other branch lives only for that one call.
    if (const auto place = KLFormStylePlacementHook().get()) {
        place(form);
    } else {
        TKLWidgetForm placed(form);
        KeepFormOnScreen(&placed);
    }
    if (form->objectName() != QLatin1String("FrmSplash"))
        fillBackground(form, context.formColor());
    if (const auto formIcon = KLFormIconHook().get()) {
        const QIcon icon = formIcon();
        if (!icon.isNull())
            form->setWindowIcon(icon);
    }
    // The font has to be set before the loop below, because the toolbar and check box rows copy
    // from it. The installed test keeps the form's own font on a system without the default
    // family.
    const QString family = GetDefaultFontName();
    form->setFont(KLStyledFormFont(form->font(), family, QFontDatabase::hasFamily(family)));

    // The loop works on its own copy of the rows, so a treatment that registers a row cannot
    // disturb the search; the new row counts from the next form on.
    const std::vector<TKLFormStyleRow> rows = rowTable().rows();
    for (QObject *component : KLFormComponents(form)) {
        if (KLComponentTag(component) > 0)
            continue;
        // The search gives an empty function when no row matches, and the component is then left
        // as it is.
        if (const TKLFormStyleTreatment treat = TKLClassRows<TKLFormStyleTreatment>::find(rows, component))
            treat(form, component, context);
    }
}

// ---- page controls

void StyleAdvPageControl(TKLAdvPageControl *control)
{
    if (!control)
        return;
    control->ActiveTabFont = control->font();
    control->ActiveTabFont.setBold(true);
    control->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    // The test for a trailing blank keeps repeated styling from widening the tabs: "Data" becomes
    // "Data " once and is not extended again.
    for (int i = 0; i < control->count(); ++i) {
        const QString caption = control->tabText(i);
        if (!caption.endsWith(u' '))
            control->setTabText(i, caption + u' ');
    }
}

TKLPageControlStyle KLPageControlStyleFor(const TKLFormStyleContext &context, bool hasImages)
{
    TKLPageControlStyle style;
    // Stored colours hold red in the low byte, so this is red DD, green EE, blue FF, a light blue.
    style.activeTabColor = KLColorFromStored(0xFFEEDD);
    style.modern = !context.classic();
    // In classic mode controlColor stays invalid, which ApplyPageControlStyle reads as leaving the
    // background alone.
    if (style.modern) {
        style.showImages = false;
        style.controlColor = KLColorFromStored(context.generalWindowBackgroundColor);
    }
    style.tabFontName = GetDefaultFontName();
    style.tabMoving = false;
    // Pictures count only when they will also be shown. With icons on the tabs, classic mode pads
    // 8 pixels left and right; a flat look hides the icons and pads 6.
    const bool images = hasImages && style.showImages;
    style.tabPadding = images ? TKLPadding{8, 1, 8, 1} : TKLPadding{6, 1, 6, 1};
    style.tabsPadding = {style.modern ? 0 : 1, 4, 8, 0};
    style.tabsSpacing = -1;
    style.pageBorderColor = QColor(192, 192, 192);   // silver
    style.pageBorderSize = 1;
    return style;
}

void ApplyPageControlStyle(TKLPageControl *control, const TKLFormStyleContext &context)
{
    if (!control)
        return;
    // One tab with an icon is enough to give all tabs the wider padding.
    bool hasImages = false;
    for (int i = 0; i < control->count(); ++i)
        hasImages = hasImages || !control->tabIcon(i).isNull();
    const TKLPageControlStyle style = KLPageControlStyleFor(context, hasImages);
    control->PageStyle = style;
    control->setMovable(style.tabMoving);
    if (!style.showImages)
        for (int i = 0; i < control->count(); ++i)
            control->setTabIcon(i, QIcon());
    // Starts from the control's own font so that size and weight survive; only the family is
    // replaced, for the tab bar and the pages alike.
    QFont tabFont = control->font();
    tabFont.setFamily(style.tabFontName);
    control->tabBar()->setFont(tabFont);
    for (int i = 0; i < control->count(); ++i)
        control->widget(i)->setFont(tabFont);
    if (style.controlColor.isValid())
        fillBackground(control, style.controlColor);
    // A style sheet lists padding as top, right, bottom, left, while TKLPadding begins with left,
    // so the arguments are reordered. The padding {6, 1, 6, 1} comes out as "1px 6px 1px 6px". The
    // call replaces any sheet the control had before.
    control->setStyleSheet(QStringLiteral("QTabWidget::pane { border: %1px solid %2; }"
                                          "QTabBar::tab { padding: %3px %4px %5px %6px; }"
                                          "QTabBar::tab:selected { background: %7; }")
                               .arg(style.pageBorderSize)
                               .arg(style.pageBorderColor.name())
                               .arg(style.tabPadding.top)
                               .arg(style.tabPadding.right)
                               .arg(style.tabPadding.bottom)
                               .arg(style.tabPadding.left)
                               .arg(style.activeTabColor.name()));
}

void ApplyPageControlStyle(TKLPageControl *control)
{
    ApplyPageControlStyle(control, KLCurrentFormStyleContext());
}

int KLFirstVisiblePage(const std::vector<TKLPageTab> &tabs)
{
    // Only visibility counts here, so a visible but disabled tab can be the answer.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].visible)
            return int(i);
    return -1;
}

int KLSafePageIndex(const std::vector<TKLPageTab> &tabs, int index)
{
    // The size is converted to int before subtracting, so an empty list gives -1 instead of
    // wrapping round. That value, like a negative index, falls through to the search for a visible
    // page.
    const int last = int(tabs.size()) - 1;
    const int wanted = std::min(index, last);
    if (wanted >= 0 && tabs[size_t(wanted)].visible && tabs[size_t(wanted)].enabled)
        return wanted;
    return KLFirstVisiblePage(tabs);
}

namespace {

// Takes a snapshot of the tab states, so the selection rules can work on plain data without a
// widget.
std::vector<TKLPageTab> pageTabs(const QTabWidget *control)
{
    std::vector<TKLPageTab> tabs;
    for (int i = 0; i < control->count(); ++i)
        tabs.push_back({control->isTabVisible(i), control->isTabEnabled(i)});
    return tabs;
}

} // namespace

bool SetActivePageSafe(QTabWidget *control, int index)
{
    if (!control)
        return false;
    const std::vector<TKLPageTab> tabs = pageTabs(control);
    const int wanted = std::min(index, int(tabs.size()) - 1);
    // Comparing with the lowered index tells the asked page from a substitute. With three tabs and
    // index 5, wanted is 2; if tab 2 is visible and enabled it is activated. If it is disabled and
    // tab 0 is visible, the rule answers 0 and the fallback selects that page.
    if (wanted >= 0 && KLSafePageIndex(tabs, index) == wanted) {
        control->setCurrentIndex(wanted);
        return true;
    }
    return SelectFirstVisiblePage(control);
}

bool SelectFirstVisiblePage(QTabWidget *control)
{
    if (!control)
        return false;
    // When no tab is visible, the current page is left unchanged and the caller gets false.
    const int first = KLFirstVisiblePage(pageTabs(control));
    if (first < 0)
        return false;
    control->setCurrentIndex(first);
    return true;
}

// ---- small routines

QString SetModifiedMark(const QString &caption, bool modified)
{
    QString result = caption;
    // Old marks are removed first, so calling this repeatedly never stacks them: "Kunde (*)" stays
    // "Kunde (*)" when modified and becomes "Kunde" when not.
    result.remove(QStringLiteral(" (*)"));
    if (modified)
        result += QStringLiteral(" (*)");
    return result;
}

QString GetCancelCloseCaption(bool cancel)
{
    return cancel ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
}

QString GetHotkeyModifierText(int modifiers)
{
    // The sums are matched whole, not bit by bit, so 9 (Alt with Windows) yields no text.
    switch (modifiers) {
    case 3: return QStringLiteral("Strg+Alt");
    case 5: return QStringLiteral("Shift+Alt");
    case 6: return QStringLiteral("Strg+Shift");
    case 7: return QStringLiteral("Strg+Shift+Alt");
    case 8: return QStringLiteral("Windows");
    default: return QString();
    }
}

bool IsHotkeyRegistered(quint32 key)
{
    // Asks only for caches that already exist; without them no hotkey can be reported as
    // registered.
    const TKLCaches *caches = KLCachesIfExist();
    if (!caches)
        return false;
    for (const TKLHotkey &hotkey : caches->Hotkeys)
        if (hotkey.key == key)
            return hotkey.registrationok || (key == 0 && hotkey.Active);
    return false;
}

bool IsDialogOpen(const QString &formClassName_, bool tell, const QString &dialogCaption, QWidget *owner)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (KLFormClassName(window).compare(formClassName_, Qt::CaseInsensitive) != 0)
            continue;
        if (tell) {
            TNotification message;
            message.caption = QStringLiteral("Dialog bereits geöffnet");
            message.text = QStringLiteral("Der Dialog \"%1\" ist bereits im Hintergrund geöffnet.").arg(dialogCaption);
            message.type = TMsgDlgType::mtInformation;
            message.icon = QStringLiteral("icoInfo");
            message.owner = owner;
            CurrentNotifier()->notify(message);
        }
        // The first match ends the search, so at most one message appears however many windows
        // share the class name.
        return true;
    }
    return false;
}

void SetRedrawOff(QWidget *window)
{
    // SetRedrawOn tests the same switch, so its value must not change between the two calls;
    // otherwise drawing would stay suspended.
    if (!window || KLNoSetRedraw)
        return;
    window->setUpdatesEnabled(false);
}

void SetRedrawOn(QWidget *window, bool invalidate)
{
    if (!window || KLNoSetRedraw)
        return;
    // Qt keeps a flag here, not a counter: a single call resumes drawing after any number of
    // SetRedrawOff calls, so nested use ends at the innermost SetRedrawOn.
    window->setUpdatesEnabled(true);
    // This only queues a paint for the event loop and merges with other requests; with invalidate
    // the repaint below draws at once, before the call returns.
    window->update();
    if (invalidate)
        window->repaint();
}

void ChartBeginUpdate(QWidget *chart)
{
    // Suspends the whole window that holds the chart, not just the chart. A null chart gives a
    // null form, and the condition then fails without a further check.
    if (QWidget *form = chart ? chart->window() : nullptr; form && form->isVisible())
        SetRedrawOff(form);
}

void ChartEndUpdate(QWidget *chart)
{
    if (QWidget *form = chart ? chart->window() : nullptr; form && form->isVisible())
        SetRedrawOn(form, false);
}

void DoNothing(QWidget *) {}

} // namespace kl
