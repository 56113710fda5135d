#include "platform/tty_picture.h"

namespace plinar {

// Not built yet: the graph draws nothing so far.
void TtyPicture::Show(const Bitmap&) { (void)fd_; }
void TtyPicture::Leave() {}

}  // namespace plinar
