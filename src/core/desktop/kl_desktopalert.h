#pragma once
// The desktop alert: a small frameless window at the bottom right of the work
// area that shows a message of the update check, the reminders or the
// telephony, closes by itself after its display time and can carry buttons
// that call the caller's handler. Installed as the desktop's alert window by
// KLInstallDesktopAlertWindow; its text, size, colours and buttons are plain
// functions.

#include "kl_desktop.h"
#include "kl_hook.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace kl {

// ---- the rules

// The message as the alert shows it: broken into lines of at most 67
// characters, every line feed removed (lines end with a carriage return
// alone), and one carriage return appended.
QString KLDesktopAlertText(const QString &message);
// 1 plus the carriage returns, line feeds and NUL characters of the text.
int KLDesktopAlertLineCount(const QString &text);
// Bottom right of the work area; a third of its width, at most 400 pixels;
// n x (|fontHeight| + 2) + 66 high, 20 less without buttons (n the line count).
QRect KLDesktopAlertGeometry(const QString &text, int fontHeight, bool withButtons, const QRect &workArea);

// A colour with its luminance (scale 0 to 240) raised by `delta`, at most 240.
QColor KLLightenColor(const QColor &color, int delta);

struct TKLDesktopAlertColors {
    QColor captionFrom, captionTo, frame, windowFrom, windowTo;
};
// Classic mode: light blue caption and frame, a lighter blue window; the flat
// looks: the window colour throughout with the window frame colour as frame.
TKLDesktopAlertColors KLDesktopAlertColors(bool classic);

struct TKLDesktopAlertButton {
    int imageIndex = -1;   // picture of the GUI icon list
    int tag = 0;
    QString hint;
    bool operator==(const TKLDesktopAlertButton &) const = default;
};
// The buttons of an object type: "update" two, "todo" those of the rights the
// user holds (asked through `hasRight`), "client" open and find with a key or
// new without one; none for other types.
std::vector<TKLDesktopAlertButton> KLDesktopAlertButtons(const QString &objectType, const QString &key,
                                                         const std::function<bool(const QString &right)> &hasRight);

// The picture of an index of the GUI icon list; a null picture outside the
// list. The icon lists install it; without it alerts show no pictures.
using TKLGuiIconImageHook = std::function<QPixmap(int imageIndex)>;
THookSlot<TKLGuiIconImageHook> &KLGuiIconImageHook();
// The picture through the hook; null without it or for an index below 0.
QPixmap KLGuiIconImage(int imageIndex);

// ---- the window

class TqvKLDesktopalert : public QWidget {
public:
    explicit TqvKLDesktopalert(QWidget *parent = nullptr);

    // read by the click handler
    QString guid_nr;
    QString objecttype;
    QString data;

    // The handler of the alert (tag 0) and its buttons (their tags); clicking
    // does something only while it is set.
    std::function<void(TqvKLDesktopalert *alert, int tag)> OnMessageClick;

    void setHeaderText(const QString &text);
    QString headerText() const;
    // Shown as typed ("&" is no accelerator).
    void setMessageText(const QString &text);
    QString messageText() const;
    void setPicture(const QPixmap &picture);
    bool hasPicture() const;
    void setColors(const TKLDesktopAlertColors &colors);
    TKLDesktopAlertColors colors() const { return m_colors; }
    void addButton(const TKLDesktopAlertButton &button, const QPixmap &picture);
    const std::vector<TKLDesktopAlertButton> &buttons() const { return m_buttons; }
    // Milliseconds until the alert closes itself; 0 stays until closed. Starts when shown.
    void setDisplayTime(int ms);
    int displayTime() const { return m_displayTime; }
    // Calls the handler as a click on the alert (0) or the button with the tag would.
    void click(int tag);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_header = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_message = nullptr;
    QWidget *m_buttonRow = nullptr;
    std::vector<TKLDesktopAlertButton> m_buttons;
    TKLDesktopAlertColors m_colors;
    QTimer m_closeTimer;
    int m_displayTime = 0;
    QPoint m_dragStart;
    bool m_dragged = false;
};

// Builds and shows the alert in the current user's look at the bottom right of
// the work area (`workArea`; an invalid rectangle: the primary screen's);
// nullptr when it could not be built or shown. The window frees itself when closed.
TqvKLDesktopalert *KLShowDesktopAlertWindow(const TKLDesktopAlert &alert, const QRect &workArea = QRect());

// The alert of the callers that name every value: with `autoClose` it closes
// after `displayMs`, otherwise it stays until closed; handler and buttons as in
// KLShowDesktopAlertWindow (both need an object type).
TqvKLDesktopalert *ShowDesktopAlert(const QString &message, bool autoClose, int imageIndex, const QString &key,
                                    const QString &objectType, std::function<void(int tag)> onClick,
                                    bool withButtons, int displayMs, const QString &data);

// Makes ShowDesktopAlert show the window.
void KLInstallDesktopAlertWindow();

} // namespace kl
