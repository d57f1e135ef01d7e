#include "modloader/artwork.h"

resources::Blob PicturePacked() { return resources::Find("picture.pak"); }
resources::Blob PalettePacked() { return resources::Find("palette.pak"); }
resources::Blob EndScreen() { return resources::Find("end_screen.bin"); }
