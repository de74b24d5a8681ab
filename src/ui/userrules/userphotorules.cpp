#include "userphotorules.h"

namespace kl {

TUserPhotoCommands UserPhotoCommandStates(bool mayEdit, bool hasPhoto)
{
    TUserPhotoCommands c;
    c.menu = mayEdit;
    c.load = mayEdit;
    c.crop = c.remove = c.saveAs = c.clipboard = mayEdit && hasPhoto;
    return c;
}

} // namespace kl
