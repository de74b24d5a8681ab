#include "kl_spinedit.h"

#include <QLocale>

namespace kl {

TqvSpinEdit::TqvSpinEdit(QWidget *parent) : QDoubleSpinBox(parent)
{
    // the field holds digits and the comma only, so there is no letter case to set
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace kl
