/*
 * An hours spin box on German settings whose display drops trailing zeros but keeps at least one
 * decimal.
 */
#include "wtconfigwidgets.h"

#include "wtconfigshared.h"

#include <QLocale>

namespace kl {

TWTHoursSpinBox::TWTHoursSpinBox(QWidget *parent) : QDoubleSpinBox(parent)
{
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setDecimals(6);
}

QString TWTHoursSpinBox::textFromValue(double value) const
{
    return WTHoursFieldText(value);
}

} // namespace kl
