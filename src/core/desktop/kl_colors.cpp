#include "kl_colors.h"

#include <QApplication>
#include <QPalette>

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

} // namespace kl
