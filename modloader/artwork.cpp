/*
 * Looks up three embedded resources by name; picture and palette come back still packed, the end
 * screen raw.
 */
#include "modloader/artwork.h"

#include "resources/modloader/embedded.h"

resources::Blob PicturePacked() { return resources::modloader::Find("picture.pak"); }
resources::Blob PalettePacked() { return resources::modloader::Find("palette.pak"); }
resources::Blob EndScreen() { return resources::modloader::Find("end_screen.bin"); }
