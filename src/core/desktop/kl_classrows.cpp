#include "kl_classrows.h"

#include <QMenu>

namespace kl {

namespace {

void collect(QObject *parent, std::vector<QObject *> &out)
{
    for (QObject *child : parent->children()) {
        // a dialog owned by the form is a form of its own; its popup menus belong to it
        if (auto *widget = qobject_cast<QWidget *>(child); widget && widget->isWindow() && !qobject_cast<QMenu *>(widget))
            continue;
        out.push_back(child);
        collect(child, out);
    }
}

} // namespace

std::vector<QObject *> KLFormComponents(QWidget *form)
{
    std::vector<QObject *> components;
    if (form)
        collect(form, components);
    return components;
}

} // namespace kl
