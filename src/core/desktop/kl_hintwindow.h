#pragma once
// Small topmost notes near a form, a control or a screen position that take no
// focus: an optional bold header, a word-wrapped body and a small icon. Timed
// notes are listed so that the same text is not shown twice and notes at the
// same height stack below each other.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class QTimer;

namespace kl {

enum THintStyle { hsNone, hsInformation, hsAbout, hsWarning, hsQuestion, hsLightBulb, hsHourglass, hsClock };

// ---- rules (no widgets)

// The header and body of a note's text.
struct THintText {
    QString header;
    QString body;
    bool operator==(const THintText &) const = default;
};
// "\n" becomes a line break and "\t" a tab; a text beginning with "\hs" has a
// header up to "\he" and the body after it ("\hs" without "\he": all header).
// With markup off the text is the body as it is.
THintText ParseHintMarkup(const QString &text, bool markupOn = true);
// Markup is on unless switched off for the program.
bool KLHintMarkupEnabled();
void KLSetHintMarkupEnabled(bool on);

// The top for a note asked at y: moved down by each listed note's height plus
// 2 whose top is at the (moved) y, in list order.
int KLStackHintTop(int y, const QList<QRect> &listedNotes);

// Measures a text in the note's font: with a width above 0 word-wrapped at
// that width, else on one line per line break; bold for the header.
using THintMeasure = std::function<QSize(const QString &text, int width, bool bold)>;

// The note's size as ActivateHint makes it from a rectangle's top left.
struct THintLayout {
    QRect bounds;
    bool maxHeightReached = false;
};
struct THintLimits {
    int fixedWidth = -1;   // -1: none
    int maxWidth = 350;
    int maxHeight = 600;
    int fontSize = 8;
    int lineHeight = 13;
    int headerOnlyHeight = 22;
};
THintLayout KLHintActivateBounds(const QPoint &topLeft, const THintText &text, const THintLimits &limits,
                                 const THintMeasure &measure);
// CalcHintRect: the text plus two blanks word-wrapped at the width, grown by 6
// and 2, and by 32 more in width for a style with an icon.
QRect KLHintCalcRect(int maxWidth, const QString &text, bool withIcon, const THintMeasure &measure);
// Above the lowest bottom edge (maxY >= 0), then inside the desktop: not beyond
// its bottom and right edges, not left of it nor above it.
QRect KLHintKeepInside(QRect bounds, int maxY, const QRect &desktop);

// The picture of a style (none for hsNone): its named resource at the given size.
QPixmap KLHintIcon(THintStyle style, int size = 16);
// "HINT_ICON_INFO" ... "HINT_ICON_CLOCK"; empty for hsNone.
QString KLHintIconName(THintStyle style);

// ---- the note

class TqvHintwindow : public QWidget {
public:
    explicit TqvHintwindow(QWidget *owner);
    // A note hidden by a timer after `timeout` ms; such a note is listed.
    static TqvHintwindow *CreateAndTimer(QWidget *owner, int timeout);
    ~TqvHintwindow() override;

    QString caption() const { return m_caption; }
    QString header() const { return m_header; }
    int festeBreite() const { return m_festeBreite; }
    void setFesteBreite(int width) { m_festeBreite = width; }
    bool maxHeightReached() const { return m_maxHReached; }
    QTimer *timer() const { return m_timer; }
    void setNoteColor(const QColor &color) { m_color = color; }

    // The rectangle of the text at the width (see KLHintCalcRect).
    QRect CalcHintRect(int maxWidth, const QString &text) const;
    // Applies the markup, sizes the note from the rectangle's top left, keeps it
    // on the desktop and shows it without taking the focus.
    void ActivateHint(const QRect &rect, const QString &text);
    // Sets the body as given (no markup) and repaints.
    void setCaptionText(const QString &text);

    THintStyle HintStyle = hsInformation;
    int MaxY = -1;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    THintMeasure measure(int pointSize) const;

    QTimer *m_timer = nullptr;
    int m_festeBreite = -1;
    int m_maxBreite = 350;
    int m_maxHoehe = 600;
    bool m_maxHReached = false;
    QString m_header;
    QString m_caption;
    QColor m_color = Qt::white;
};

// The application's hint-hide pause (timeout -1), in milliseconds.
constexpr int kHintHidePause = 2500;

// The note at x, y (-1, -1: automatic); none when a timed note with the same
// header and body is open and no note is given for reuse. Timeout 0: no timer.
TqvHintwindow *ShowHintwindowAt(int x, int y, const QString &text, int timeout, THintStyle style, int fixedWidth,
                                QWidget *form, const QColor &color = QColor(), TqvHintwindow *reuse = nullptr,
                                int maxY = -1, bool noForm = false);
TqvHintwindow *ShowHintwindow(const QString &text, int timeout, THintStyle style, int fixedWidth, QWidget *form,
                              TqvHintwindow *reuse = nullptr, int maxY = -1, bool noForm = false);
// A form gets the note at the top left of its client area, a control below its
// bottom edge; the text defaults to the control's tool tip and a line break.
TqvHintwindow *ShowHintwindowAtControl(QWidget *control, const QString &text, int timeout, THintStyle style,
                                       int fixedWidth);
// Frees the note and shows a new one with the text at the same place and style.
void UpdateHintwindowText(QPointer<TqvHintwindow> &note, const QString &text);
// Unlists and hides the note (refresh: repaints the active window).
void ReleaseHintwindow(TqvHintwindow *note, bool refresh);
void FreeHintwindow(QPointer<TqvHintwindow> &note, bool refresh);
void ReleaseAllHintwindows();
void HideCurrentHintwindow();
// The note created last while it shows; the listed (timed) notes.
TqvHintwindow *CurrentHintwindow();
QList<TqvHintwindow *> ListedHintwindows();

// A note with the text on the form (-1: centred), the colour -1 the tool-tip
// colour; the caller hides and frees it.
TqvHintwindow *ShowInfoHint(int left, int top, const QString &text, QWidget *form, const QColor &color = QColor());
TqvHintwindow *ShowInfoHintCentred(const QString &text, QWidget *form);

} // namespace kl
