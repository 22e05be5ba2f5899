// The host's preview pictures: a luma plane and a half-height plane of interleaved VU.
#pragma once

#include <cstddef>
#include <string>

#include "orko_tamb_agent.h"

namespace tamb {

enum Nv21Plane { kLumaPlane = 0, kChromaPlane = 1 };

// NV21, neither empty nor absurdly large, both planes present and no stride below the width.
bool IsReadableNv21(const QTambImage& image);

// The bytes of a plane: stride x height, halved for the chroma. 0 for a stride or a
// height below 1.
size_t Nv21PlaneSize(const QTambImage& image, Nv21Plane plane);

// Writes the rows of both planes without padding or header, whatever `format` says. False when the
// write fails; also, without making a file, for a null plane or a stride below the width.
bool WriteNv21File(const QTambImage& image, const std::string& path);

}  // namespace tamb
