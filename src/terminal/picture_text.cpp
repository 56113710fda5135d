#include "terminal/picture_text.h"

namespace plinar {

// Not built yet: the graph draws nothing so far.
void AppendPictureText(std::string&, const Bitmap&) {}

}  // namespace plinar
