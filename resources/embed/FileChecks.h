#pragma once
// What fwk_embed checks before it embeds a file, so that a damaged bitmap or
// font stops the build instead of showing up as a blank panel.
#include <string>

namespace fwk::embed {

// Kinds of file by name: ".png", ".ttf" / ".otf" (any letter case).
enum class FileKind { Png, Font, Unknown };
FileKind KindOf(const std::string& name);

// A PNG file: the signature, every chunk inside the file with a matching
// CRC, IHDR first and IEND last with nothing after it, and the pixels
// decode. width and height receive the image size. Empty when fine,
// otherwise what is wrong.
std::string CheckPng(const std::string& data, int& width, int& height);

// A TrueType or OpenType font (not a collection): the table directory and
// every table lie inside the file with matching checksums, and the font
// opens at offset 0 with glyphs for the basic Latin letters. Empty when
// fine, otherwise what is wrong.
std::string CheckFont(const std::string& data);

}  // namespace fwk::embed
