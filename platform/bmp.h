// BMP files of palette pictures, on disk and in memory. Pictures of up to
// 16 colours are written with 4 bits per pixel and a full 16-entry palette
// right after the 54 header bytes; one-bit pictures with 1 bit; others 8.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads a BMP file of any depth (1, 4, 8, 24, 32 bits) into a palette
// picture; a palette file keeps its palette. A null image on failure.
QImage read_bmp_file(const std::string &path);
QImage read_bmp(const QByteArray &bytes);
QImage read_bmp(const std::vector<uint8_t> &bytes);

// Writes a palette picture as a BMP file; false on failure.
bool write_bmp_file(const QImage &picture, const std::string &path);
// The BMP file of a palette picture as bytes (empty on failure).
QByteArray write_bmp(const QImage &picture);
std::vector<uint8_t> write_bmp_bytes(const QImage &picture);

// Any image as a palette picture: palette pictures stay as they are, true
// colour becomes Indexed8 with its own colours (reduced when above 256).
QImage to_palette_picture(const QImage &image);

} // namespace platform
