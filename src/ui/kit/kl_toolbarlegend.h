#pragma once
// The legend of a list's toolbar: a borderless pop-up titled
// "Funktionsübersicht" that lists every button of the toolbar and of its filter
// toolbar with its icon and its hint, in as many columns as needed. Any key or
// a click (also outside it) closes it.

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QToolBar;

namespace kl {

// ---- the rules

// The pop-up's size for its items: row height, height of all rows with the
// title, the legend's height, its columns and its width.
struct TKLLegendLayout {
    int rowHeight = 0;
    int total = 0;
    int height = 0;
    int columns = 1;
    int width = 0;
};
// widestItem: the widest listed item (text width + image width + 6, the 6 only
// with images, + column space + 4); itemCount: the items of both toolbars;
// imageHeight: the images' height (16 without images); workAreaWidth: the
// screen's usable width.
TKLLegendLayout KLLegendLayout(int widestItem, int itemCount, int imageHeight, int workAreaWidth);

// One listed button: icon, text, and what follows it on its toolbar.
struct TKLLegendItem {
    QIcon icon;
    QString text;
    bool lastOfToolbar = false;
    bool separatorFollows = false;   // a visible separator comes next and at least two buttons follow
};
// The text of a button: its hint, else its caption; a shortcut of its action
// that the text does not yet contain is appended as " (shortcut)".
QString KLLegendButtonText(const QString &hint, const QString &caption, const QString &shortcutText);
// The listed buttons of a toolbar: visible buttons that are not separators, with a text.
std::vector<TKLLegendItem> KLLegendItems(const QToolBar *toolbar);
// True when the toolbar's buttons show images (a button with an icon).
bool KLToolbarHasImages(const QToolBar *toolbar);

// ---- the control

class TqvToolbarLegende : public QWidget {
public:
    explicit TqvToolbarLegende(QWidget *parent = nullptr);

    QToolBar *Toolbar() const { return m_toolbar; }
    void SetToolbar(QToolBar *toolbar);
    QToolBar *ToolbarFilter() const { return m_toolbarFilter; }
    void SetToolbarFilter(QToolBar *toolbar);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    int Columns() const { return m_columns; }
    void SetColumns(int columns);
    int ColumnSpace() const { return m_columnSpace; }
    void SetColumnSpace(int space);
    bool ThemedBackground() const { return m_themedBackground; }
    void SetThemedBackground(bool on);
    bool ShowSeperators() const { return m_showSeparators; }
    void SetShowSeperators(bool on);
    bool CloseOnClick() const { return m_closeOnClick; }
    void SetCloseOnClick(bool on);
    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);

    std::function<void(QObject *sender)> OnClick;

    // The click: OnClick, then, with CloseOnClick, the window holding the legend closes.
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPointer<QToolBar> m_toolbar;
    QPointer<QToolBar> m_toolbarFilter;
    QString m_caption;
    int m_columns = 1;
    int m_columnSpace = 12;
    bool m_themedBackground = false;
    bool m_showSeparators = true;
    bool m_closeOnClick = false;
    QColor m_color = Qt::white;
};

// Shows the legend of the toolbars as a pop-up, owned by the owner control's
// window (the toolbar's without one). X or Y negative: just below the toolbar;
// else by placement: 0 centred on the screen, 2 left of (X, Y), 4 above it, 1
// and 3 at it. Clamped to the screen's work area. nullptr (nothing shown)
// without a toolbar or when it shows no images.
QWidget *ShowToolbarLegend(QToolBar *toolbar, QToolBar *toolbarFilter, QWidget *ownerControl, int x, int y,
                           int placement);

} // namespace kl
