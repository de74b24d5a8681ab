#pragma once
// TqvSpinEdit: the number field with arrows of the work-time dialogs
// (vacation entitlement, first-year entitlement, opening overtime), left
// aligned, entered with the decimal comma of the pinned German settings.
// Its values are single-precision numbers in the records: AsFloat reads the
// value rounded to single precision and sets it from one. Range and decimals
// are Qt's (0 to 99,99 with 2 decimals) until the dialog sets its own.

#include <QDoubleSpinBox>

namespace kl {

class TqvSpinEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TqvSpinEdit(QWidget *parent = nullptr);

    float AsFloat() const { return float(value()); }
    void SetAsFloat(float value) { setValue(double(value)); }
};

} // namespace kl
