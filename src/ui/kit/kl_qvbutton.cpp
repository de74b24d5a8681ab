/*
 * A push button that can also open a menu, with preset captions, pictures and sizes for its types.
 * In bmButton mode Qt does the drawing and clicking; in the other modes the face is painted here
 * from the free layout functions. A left press in bmDropdown mode opens the assigned menu or,
 * without one, an internal menu rebuilt from text lines at each opening. Choosing an internal
 * entry reports its number, hint and caption through OnPopupClick. Type, mode and menu may be set
 * in any order, since each setter retries adding the standard print entries.
 */
#include "kl_qvbutton.h"

#include "kl_colors.h"
#include "kl_dialogicons.h"
#include "kl_formplacement.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kl {

TqvButtonTypeInfo ButtonTypeInfo(TqvButtonType type)
{
    // The type's ordinal is the row index, so the rows must stay in the order of the enum. Values
    // outside the table are clamped to its first or last row.
    static const TqvButtonTypeInfo infos[] = {
        {"", ""},
        {"CSBTNOK", "&OK"},
        {"CSBTNCANCEL", "Abbruch"},
        {"CSBTNCLOSE", "Schließen"},
        {"CSBTNSAVE", "&Speichern"},
        {"CSBTNNEW", "&Neu"},
        {"CSBTNDELETE", "&Löschen"},
        {"CSBTNHELP", "Hilfe"},
        {"CSBTNEDIT", "Bearbeiten"},
        {"CSBTNLEFT", ""},
        {"CSBTNRIGHT", ""},
        {"CSBTNUP", ""},
        {"CSBTNDOWN", ""},
        {"CSBTNDOUBLELEFT", ""},
        {"CSBTNDOUBLERIGHT", ""},
        {"CSBTNPRINT", "&Ausgabe"},
        {"CSBTNSEARCH", "S&uchen"},
        {"CSBTNSAVEANDCLOSE", "Sp&eichern und Schließen"},
        {"CSBTNPRINTPREVIEW", "&Vorschau"},
        {"CSBTNWIZARD", "Assistent"},
        {"CSBTNREFRESH", "Aktualisieren"},
    };
    return infos[qBound(0, int(type), int(std::size(infos)) - 1)];
}

QSize ButtonTypeSize(TqvButtonType type)
{
    // The range test relies on the arrow types standing next to each other in the enum, from
    // bstLeft to bstDoubleRight.
    if (type >= bstLeft && type <= bstDoubleRight)
        return {22, 22};
    if (type == bstSaveAndClose)
        return {152, 26};
    return {85, 26};
}

TqvDropDownLine ParseDropDownLine(const QString &line, int imageCount)
{
    // The fields are caption;hint;enabled;image;checked;default, and missing ones read as empty. A
    // bare "Liste" is therefore enabled, without picture, unchecked and not the default. A caption
    // cannot contain a semicolon.
    const QStringList fields = line.split(QLatin1Char(';'));
    auto field = [&](int i) { return i < fields.size() ? fields[i] : QString(); };
    TqvDropDownLine parsed;
    parsed.caption = field(0);
    parsed.hint = field(1);
    parsed.enabled = field(2) != QLatin1String("0");
    bool ok = false;
    const int image = field(3).trimmed().toInt(&ok);
    // A number that is too high becomes imageCount, one past the last picture, and
    // FillInternalMenu then sets no icon: 7 with 3 pictures gives 3.
    parsed.imageIndex = ok ? qMin(image, imageCount) : -1;
    parsed.checked = field(4) == QLatin1String("1");
    parsed.isDefault = field(5) == QLatin1String("1");
    return parsed;
}

QStringList StandardPrintLines()
{
    return {QStringLiteral("Einzelauswahl / Einstellungen"), QStringLiteral("Standardlisten als Vorschau"),
            QStringLiteral("Standardlisten auf Drucker")};
}

TqvDropDownArrow DropDownArrowMetrics(int dpi)
{
    // Sizes grow with the resolution but never shrink below their 96 dpi values. At 144 dpi the
    // width 7 becomes 10, the height 4 becomes 6 and the area 13 becomes 19.
    auto scaled = [dpi](int v) { return dpi > 96 ? v * dpi / 96 : v; };
    TqvDropDownArrow arrow{scaled(7), scaled(4), scaled(13)};
    // An odd width gives the triangle a middle column for its tip, so the 10 of 144 dpi becomes
    // 11.
    if (arrow.width % 2 == 0)
        ++arrow.width;
    return arrow;
}

bool DropDownPressOpensMenu(int x, int clientWidth, bool onArrowClickOnly, int area)
{
    // On a button 90 wide with an area of 13, the arrow part starts at x = 77.
    return !onArrowClickOnly || x >= clientWidth - area;
}

TqvButtonFacePlaces DropDownFacePlaces(int l, int t, int w, int h, int a, QSize caption, QSize glyph, int s,
                                       TqvButtonLayout layout)
{
    // The paint handler passes the right and bottom edges of the content as w and h. For a button
    // of 90 x 26 at 96 dpi these are 74 and 23, with l = 2. A caption of 40 x 15 without a glyph
    // then lands at x = 2 + 17 = 19 and y = 4 + 2 = 6.
    const int tw = caption.width(), th = caption.height(), gw = glyph.width(), gh = glyph.height();
    TqvButtonFacePlaces p;
    if (gw <= 0) {
        p.caption = {l + (w - tw) / 2, (h - th) / 2 + 2};
        return p;
    }
    if (tw <= 0) {
        p.glyph = {(w - gw) / 2, (h - gh) / 2};
        return p;
    }
    switch (layout) {
    case blGlyphLeft:
        // The caller adds the content's top left corner to the glyph's place but not to the
        // caption's; the + 2 in the caption's y matches that shift. With w = 74, a = 13, s = 4, a
        // glyph 16 wide and a caption 40 wide, the glyph's x is 15 - 6 = 9 and the caption's is 15
        // + 16 + 4 - 6 = 29.
        p.glyph = {(w - tw - s) / 2 - a / 2, (h - gh) / 2};
        p.caption = {(w - tw - s) / 2 + gw + s - a / 2, (h - th) / 2 + 2};
        break;
    case blGlyphRight:
        p.caption = {(w - tw - s) / 2 - a / 2, (h - th) / 2 + 2};
        p.glyph = {(w - tw - s) / 2 + s + tw - a / 2, (h - gh) / 2};
        break;
    case blGlyphTop:
        p.glyph = {(w - gw) / 2, (h - gh - th) / 2};
        p.caption = {(w - tw) / 2 + a / 2, p.glyph.y() + gh + s};
        break;
    case blGlyphBottom: {
        const int cy = (h - gh - th) / 2;
        p.glyph = {(w - gw) / 2, cy + th + s};
        p.caption = {(w - tw) / 2 + a / 2, cy};
        break;
    }
    }
    Q_UNUSED(t);
    return p;
}

TqvCustomButton::TqvCustomButton(QWidget *parent) : QPushButton(parent), m_internalMenu(new TqvPopupMenu(this))
{
    resize(90, 26);
}

void TqvCustomButton::loadGlyph()
{
    // When no picture is found the icon is emptied, so the picture of an earlier type does not
    // stay behind.
    QImage glyph;
    setIcon(KLLoadNamedPicture(QString::fromLatin1(ButtonTypeInfo(m_type).resource), glyph)
                ? QIcon(QPixmap::fromImage(glyph))
                : QIcon());
}

// A button made in code takes the preset caption, size and cancel role of its
// type, as one placed on a form does.
void TqvCustomButton::SetButtonType(TqvButtonType type)
{
    if (type == m_type)
        return;
    m_type = type;
    addStandardPrintEntries();
    // Going back to bstNone leaves caption, picture, size and the cancel property as they were.
    if (type != bstNone) {
        setText(QString::fromUtf8(ButtonTypeInfo(type).caption));
        loadGlyph();
        resize(ButtonTypeSize(type));
        setProperty("kl_cancel", type == bstCancel || type == bstClose);
    }
    update();
}

void TqvCustomButton::SetButtonMode(TqvButtonMode mode)
{
    m_mode = mode;
    addStandardPrintEntries();
    update();
}

void TqvCustomButton::SetDropDownMenu(QMenu *menu)
{
    // The menu is only stored here, not reparented.
    m_dropDownMenu = menu;
    addStandardPrintEntries();
}

void TqvCustomButton::addStandardPrintEntries()
{
    // Only an empty menu is filled, so repeated calls add nothing twice and a caller's own entries
    // are left alone.
    if (m_mode != bmDropdown || m_type != bstPrint || !m_dropDownMenu || !m_dropDownMenu->actions().isEmpty())
        return;
    static const char *endings[] = {"Config", "Preview", "Print"};
    const QStringList captions = StandardPrintLines();
    for (int i = 0; i < 3; ++i) {
        auto *item = new TqvMenuItem(m_dropDownMenu);
        // The name is built from the button's name at this moment, for example "btnPrint" gives
        // "btnPrintConfig". The button must therefore be named before type, mode and menu are all
        // in place.
        item->setObjectName(objectName() + QLatin1String(endings[i]));
        item->setText(captions[i]);
        m_dropDownMenu->addAction(item);
    }
}

void TqvCustomButton::DoPopupClick(TqvMenuItem *item)
{
    if (OnPopupClick)
        OnPopupClick(item->Tag, item->toolTip(), item->text());
}

void TqvCustomButton::DoPopup(QObject *sender)
{
    if (OnPopup)
        OnPopup(sender);
}

void TqvCustomButton::FillInternalMenu()
{
    // The handler runs before the lines are read, so it can still change them for this opening.
    DoPopup(m_internalMenu);
    if (m_type == bstPrint && m_items.isEmpty())
        m_items = StandardPrintLines();
    // Rebuilding each time means a check mark toggled by a click is lost; the next opening takes
    // it from the line again.
    m_internalMenu->clear();
    QAction *defaultItem = nullptr;
    for (int i = 0; i < m_items.size(); ++i) {
        const TqvDropDownLine line = ParseDropDownLine(m_items[i], int(m_images.size()));
        auto *item = new TqvMenuItem(m_internalMenu);
        // Numbers start at 1 and separators count as well: the lines "A", "-", "B" get 1, 2 and 3.
        item->Tag = i + 1;
        // A line "-" is a separator, as a menu item captioned "-" is; it
        // keeps no text, which the style would draw beside its line.
        const bool separator = line.caption == QLatin1String("-");
        if (!separator)
            item->setText(line.caption);
        item->setToolTip(line.hint);
        item->setEnabled(line.enabled);
        item->ImageIndex = line.imageIndex;
        if (line.imageIndex >= 0 && line.imageIndex < m_images.size())
            item->setIcon(m_images[line.imageIndex]);
        item->setCheckable(line.checked);
        item->setChecked(line.checked);
        item->setSeparator(separator);
        // If several lines are marked as default, the last one wins; if none is, the null pointer
        // clears the menu's default.
        if (line.isDefault)
            defaultItem = item;
        connect(item, &QAction::triggered, this, [this, item] { DoPopupClick(item); });
        m_internalMenu->addAction(item);
    }
    m_internalMenu->setDefaultAction(defaultItem);
}

void TqvCustomButton::mousePressEvent(QMouseEvent *event)
{
    // Other mouse buttons, other modes and presses left of the arrow part (when
    // DropDownOnArrowClick is set) stay ordinary button presses.
    if (m_mode != bmDropdown || event->button() != Qt::LeftButton ||
        !DropDownPressOpensMenu(int(event->position().x()), width(), DropDownOnArrowClick,
                                DropDownArrowMetrics(GetControlDpi(this)).area)) {
        QPushButton::mousePressEvent(event);
        return;
    }
    const QPoint below = mapToGlobal(QPoint(0, height() + 1));
    // The base handler is skipped from here on, so opening a menu does not push the button down or
    // emit clicked. An assigned menu takes precedence, and this handler does not call DoPopup for
    // it.
    if (m_dropDownMenu) {
        m_dropDownMenu->popup(below);
    } else if (!m_internalMenu->isVisible()) {
        FillInternalMenu();
        m_internalMenu->popup(below);
    }
    event->accept();
}

// Once placed on its form: a help button without anything to show is disabled.
void TqvCustomButton::showEvent(QShowEvent *event)
{
    QPushButton::showEvent(event);
    if (m_loaded)
        return;
    // The check runs at the first show only, so a later change of the enabled state by the caller
    // survives hiding and showing. A clicked handler has to be connected before that to count.
    m_loaded = true;
    if (m_type == bstHelp && m_mode == bmButton) {
        const bool hasHelp = HelpContext != 0 || window()->property("HelpContext").toInt() != 0
                             || isSignalConnected(QMetaMethod::fromSignal(&QPushButton::clicked));
        setEnabled(hasHelp);
    }
}

void TqvCustomButton::paintEvent(QPaintEvent *event)
{
    if (m_mode == bmButton) {
        QPushButton::paintEvent(event);
        if (OnDrawButton)
            OnDrawButton(this, rect(), isDown());
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws only the empty button face; caption and glyph are placed below, clear of the
    // arrow area.
    option.text.clear();
    option.icon = QIcon();
    if (m_mouseInControl)
        option.state |= QStyle::State_MouseOver;
    painter.drawControl(QStyle::CE_PushButton, option);

    const TqvDropDownArrow arrow = DropDownArrowMetrics(GetControlDpi(this));
    const QRect content = rect().adjusted(2, 2, -2 - arrow.area, -2);
    // A pressed button shifts its glyph and caption by one pixel right and down; the separator and
    // the arrow stay put.
    const int pressed = isDown() ? 1 : 0;
    const QString caption = text();
    const QFontMetrics metrics(font());
    const QSize captionSize = caption.isEmpty() ? QSize()
                                                : metrics.size(Qt::TextShowMnemonic, caption);
    const QSize glyphSize = icon().isNull() ? QSize() : iconSize();
    const TqvButtonFacePlaces places = DropDownFacePlaces(content.left(), content.top(), content.right(),
                                                          content.bottom(), arrow.area, captionSize, glyphSize,
                                                          Spacing, Layout);
    if (glyphSize.isValid())
        painter.drawPixmap(content.topLeft() + places.glyph + QPoint(pressed, pressed),
                           icon().pixmap(glyphSize, isEnabled() ? QIcon::Normal : QIcon::Disabled));
    if (!caption.isEmpty())
        style()->drawItemText(&painter, QRect(places.caption + QPoint(pressed, pressed), captionSize),
                              Qt::TextShowMnemonic, palette(), isEnabled(), caption, QPalette::ButtonText);

    // Separator and arrow.
    const int areaLeft = width() - 2 - arrow.area;
    painter.setPen(KLColorFromStored(clBtnShadow));
    painter.drawLine(areaLeft, 4, areaLeft, height() - 5);
    if (isEnabled()) {
        painter.setPen(Qt::white);
        painter.drawLine(areaLeft + 1, 4, areaLeft + 1, height() - 5);
    }
    const QColor arrowColor = isEnabled() ? QColor(0, 0, 0x80) : QColor(0x80, 0x80, 0x80);
    // For 90 x 26 pixels at 96 dpi, areaLeft is 75, which gives ax = 75 + 3 + 1 = 79 and ay = 11.
    // The triangle runs from 79 to 86 with its tip at (82, 15).
    const int ax = areaLeft + (arrow.area - arrow.width) / 2 + 1, ay = (height() - arrow.height) / 2;
    QPolygon triangle;
    triangle << QPoint(ax, ay) << QPoint(ax + arrow.width, ay) << QPoint(ax + arrow.width / 2, ay + arrow.height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrowColor);
    painter.drawPolygon(triangle);
    // Ended before the callback, because a widget can have only one active painter and
    // OnDrawButton may open its own.
    painter.end();
    if (OnDrawButton)
        OnDrawButton(this, rect(), isDown());
}

void TqvCustomButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    // A disabled button neither lights up nor reports the mouse.
    if (!isEnabled())
        return;
    m_mouseInControl = true;
    update();
    if (OnMouseEnter)
        OnMouseEnter();
}

void TqvCustomButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    if (!isEnabled())
        return;
    m_mouseInControl = false;
    update();
    if (OnMouseLeave)
        OnMouseLeave();
}

} // namespace kl
