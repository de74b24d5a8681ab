#pragma once
// Small controls the work-model dialogs share.

#include <QDoubleSpinBox>

namespace kl {

// An hours field shown as "##0.0#####" (WTHoursFieldText), six decimals,
// entered on the German settings.
class TWTHoursSpinBox : public QDoubleSpinBox {
public:
    explicit TWTHoursSpinBox(QWidget *parent = nullptr);

protected:
    QString textFromValue(double value) const override;
};

} // namespace kl
