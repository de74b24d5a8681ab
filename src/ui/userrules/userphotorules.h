#pragma once
// The commands of the employee dialog's photo: whether its menu opens and
// which items it enables, from the right "Mitarbeiter bearbeiten" and
// whether a photo is shown. The menu and every command ask the same states.

namespace kl {

struct TUserPhotoCommands {
    bool menu = false;        // the menu opens (and a click on the photo loads)
    bool load = false;        // "Laden ..."
    bool crop = false;        // "Zuschneiden ..."
    bool remove = false;      // "Entfernen"
    bool saveAs = false;      // "Speichern unter ..."
    bool clipboard = false;   // "In die Zwischenablage"
};

// Nothing without the right; loading with it; the rest only for a shown photo.
TUserPhotoCommands UserPhotoCommandStates(bool mayEdit, bool hasPhoto);

} // namespace kl
