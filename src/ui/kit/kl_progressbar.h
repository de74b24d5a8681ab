#pragma once
// The kit's own progress bar: a 64-bit range, a green gradient fill in a
// sunken frame and a percentage (or free text) in the middle. The progress
// windows hold two of them; views put it on their own forms too.

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

namespace kl {

using TColor = quint32;

// The right edge of the filled part of a bar whose inner rectangle spans
// innerLeft..innerRight: trunc(position / max * innerRight), never left of
// innerLeft. Only meaningful for max > 0 (Min takes no part).
int KLProgressFillRight(qint64 position, qint64 max, int innerLeft, int innerRight);
// The text a bar shows: "66%" (truncated percentage) with showPercentage, else
// `text`; empty when max is 0 or less (nothing filled, nothing written).
QString KLProgressBarText(qint64 position, qint64 max, bool showPercentage, const QString &text);

class TqvProgressbar : public QWidget {
    Q_OBJECT
public:
    explicit TqvProgressbar(QWidget *parent = nullptr);

    // The font the text is drawn with (bold, 9 points by default).
    QFont Font() const { return m_font; }
    void SetFont(const QFont &font);
    bool ShowPercentage() const { return m_showPercentage; }
    void SetShowPercentage(bool on);
    QString Text() const { return m_text; }
    void SetText(const QString &text);
    // Negative values become 0; Position is raised to Min when below it.
    qint64 Min() const { return m_min; }
    void SetMin(qint64 value);
    // Negative values become 0; Position is lowered to Max when above it.
    qint64 Max() const { return m_max; }
    void SetMax(qint64 value);
    // Clamped to Min, then to Max.
    qint64 Position() const { return m_position; }
    void SetPosition(qint64 value);
    int Step() const { return m_step; }
    void SetStep(int step) { m_step = step; }
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int width);
    // Position + Step through the clamping writer.
    void StepIt();
    // The fill's gradient from `start` (top) to `end` (stored colours); the
    // green of the kit until set, and again after ResetFillColors.
    void SetFillColors(TColor start, TColor end);
    void ResetFillColors();
    bool HasCustomFillColors() const { return m_customFill; }

    // What a paint draws: the filled rectangle (empty when nothing is filled)
    // and the text in the middle (empty when none is drawn).
    QRect FilledRect() const;
    QString ShownText() const;

    QSize sizeHint() const override { return QSize(150, 20); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect innerRect() const;

    QFont m_font;
    bool m_showPercentage = true;
    QString m_text;
    qint64 m_min = 0;
    qint64 m_max = 100;
    qint64 m_position = 0;
    int m_step = 1;
    int m_bevelWidth = 1;
    bool m_customFill = false;
    TColor m_fillStart = 0;
    TColor m_fillEnd = 0;
};

} // namespace kl
