// A two-colour picture for the kitty graphics protocol.
#pragma once
#include <string>
#include <vector>

#include "terminal/scaled_picture.h"

namespace plinar {

// The image as a PNG, in base64, in escape sequences of at most 4096 bytes
// of payload each: displayed at the cursor, under the text, the cursor left
// where it stands, and no answer from the terminal.
std::vector<std::string> KittyImage(const PixelGrid& grid);

// Takes the image of KittyImage off the window and frees it.
std::string KittyDelete();

}  // namespace plinar
