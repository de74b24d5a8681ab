#pragma once
// Colours as the settings and tables store them: a 24-bit value with red in
// the low byte and blue in the high byte ($0D26ED is red 237, green 38, blue
// 13). System colours (the high byte $80 with a role index below) follow the
// application palette.

#include <QColor>

class QPalette;

namespace kl {

// The colour of a stored value; a system colour takes its palette role.
QColor KLColorFromStored(quint32 value);
// The stored value of a colour (never a system colour).
quint32 KLColorToStored(const QColor &color);

// The contrast of two colours as the accessibility guidelines measure it:
// (lighter luminance + 0.05) / (darker luminance + 0.05), from 1 to 21.
double KLContrastRatio(const QColor &a, const QColor &b);
// The colour greyed text takes on the palette's window colour: the palette's
// disabled text colour, moved towards the normal text colour only as far as
// needed for a contrast of 4.5 to the window (a greyed text stays readable).
QColor KLReadableGreyText(const QPalette &palette);

// System colours as stored (the run-time's clXxx constants).
constexpr quint32 kSysColorFlag = 0x80000000u;
constexpr quint32 clBtnFace = kSysColorFlag | 15;
constexpr quint32 clWindow = kSysColorFlag | 5;
constexpr quint32 clWindowText = kSysColorFlag | 8;
constexpr quint32 clHighlight = kSysColorFlag | 13;
constexpr quint32 clHighlightText = kSysColorFlag | 14;
constexpr quint32 clBtnShadow = kSysColorFlag | 16;
constexpr quint32 clGrayText = kSysColorFlag | 17;
constexpr quint32 clBtnText = kSysColorFlag | 18;
constexpr quint32 clBtnHighlight = kSysColorFlag | 20;
constexpr quint32 clInfoBk = kSysColorFlag | 24;
constexpr quint32 clInfoText = kSysColorFlag | 23;

} // namespace kl
