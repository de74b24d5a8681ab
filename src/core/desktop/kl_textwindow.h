#pragma once
// A modal, sizeable window that shows a longer text to read and copy: a label
// at the top, the text in a read-only memo and "&Ok".

#include <QString>

class QWidget;

namespace kl {

// Shows the window (client area 550 x 500, at least 100 x 200) and returns
// when it is closed. owner may be none.
void ShowTextWindow(QWidget *owner, const QString &caption, const QString &label, const QString &text);

} // namespace kl
