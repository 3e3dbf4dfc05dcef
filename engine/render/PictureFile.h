// Decoding and encoding picture files, for the texture cache, shots and render textures.
#pragma once

#include "stage/Texture.h"

#include <optional>
#include <string_view>

namespace stage
{

/// The pixels of a PNG or JPEG file's bytes, or nothing when they are not a picture.
std::optional<Image> decodePicture(std::string_view bytes);

/// The renderer that textures are made on, or null before there is a screen.
void* nativeRenderer();
/// Hands the drawings gathered so far to the graphics library, before a texture that they may use changes or goes.
void flushDrawing();

}
