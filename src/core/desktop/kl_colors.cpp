#include "kl_colors.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {
QPalette::ColorRole roleOf(quint32 index, QPalette::ColorGroup &group)
{
    group = QPalette::Active;
    switch (index) {
    case 5: return QPalette::Base;                 // window background
    case 8: return QPalette::Text;                 // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 16: return QPalette::Dark;                // button shadow
    case 17: group = QPalette::Disabled; return QPalette::Text;   // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;               // button highlight
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    case 15:                                       // button face
    default: return QPalette::Button;
    }
}
} // namespace

QColor KLColorFromStored(quint32 value)
{
    if (value & kSysColorFlag) {
        QPalette::ColorGroup group;
        const QPalette::ColorRole role = roleOf(value & 0xFFu, group);
        return QApplication::palette().color(group, role);
    }
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

quint32 KLColorToStored(const QColor &color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

namespace {

double channelLuminance(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * channelLuminance(rgb.red()) + 0.7152 * channelLuminance(rgb.green())
           + 0.0722 * channelLuminance(rgb.blue());
}

} // namespace

double KLContrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor KLReadableGreyText(const QPalette &palette)
{
    constexpr double kReadable = 4.5;
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor grey = palette.color(QPalette::Disabled, QPalette::WindowText).toRgb();
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText).toRgb();
    // Steps of a twentieth of the way: the first that reads well, at most the text colour.
    for (int step = 0; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed(int(std::lround(grey.red() + (text.red() - grey.red()) * t)),
                           int(std::lround(grey.green() + (text.green() - grey.green()) * t)),
                           int(std::lround(grey.blue() + (text.blue() - grey.blue()) * t)));
        if (KLContrastRatio(mixed, window) >= kReadable)
            return mixed;
    }
    return text;
}

} // namespace kl
