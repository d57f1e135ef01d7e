/*
 * Draws both gallery pictures and encodes them in memory, writing nothing to disk.
 */
#include "tools/pictures/picture.h"

namespace pictures {

std::vector<OutputFile> GalleryPictures() {
  return {{"gallery/AURORA.GIF", EncodeGif87a(Aurora())}, {"gallery/PLASMA.GIF", EncodeGif87a(Plasma())}};
}

}  // namespace pictures
