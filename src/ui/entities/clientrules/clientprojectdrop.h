#pragma once
// Projects dragged from the project list onto a client of the client list:
// moved to the client (Shift held), copied for it (Ctrl held), or, with no
// key held, after the question "Wollen Sie das gewählte Projekt verschieben
// oder kopieren?" with the buttons "Verschieben", "Kopieren" and
// "Abbrechen". Headless: the question goes through the notifier, the writes
// through the project procedures of the model, each checking its right.

#include "projectops.h"

#include <QString>
#include <QStringList>

namespace kl {

enum class TKLClientProjectDropMode : quint8 { Ask, Move, Copy };

struct TKLClientProjectDropResult {
    bool done = false;       // at least one project was moved or copied
    QStringList projectKeys; // the moved projects, or the new copies
};

// The project keys of a drag (the lines that pass the GUID test).
QStringList KLClientProjectDropKeys(const QByteArray &dragData);

// Moves or copies the projects to the client (a key passing the GUID test),
// with the right "Projekt bearbeiten".
TKLClientProjectDropResult KLClientDropProjects(void *owner, const QStringList &projectKeys, const QString &client_nr,
                                                TKLClientProjectDropMode mode);

} // namespace kl
