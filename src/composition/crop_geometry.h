// Sizing, placing and checking a crop. Crops are normalised, and may reach beyond the image.
#pragma once

#include <optional>

#include "composition/subjects.h"
#include "utils/rect.h"
#include "xml/subject_param.h"

namespace tamb {

struct CropSize {
  float widthPx;
  float heightPx;
  float scaleRatio;  // The zoom that would make the crop the whole picture.
};

// The smallest crop with the image's aspect that is at least this wide and this high.
CropSize SizeCrop(const _QBoxInfo_& image, float minWidthPx, float minHeightPx);

struct Crop {
  RectF box;
  CropSize size;
  PointF anchor;  // Where in the crop it was to have its subject.
};

Crop CropAround(const RectF& subject, const _QBoxInfo_& image, const Framing& framing);

// Slides the crop over `boxes`, the union of what it must contain, or grows it when it is too
// small for that. True when it changed the crop.
bool _EnsureCropContainsBoxes(RectF& crop, const RectF& boxes);

// The share of the crop outside the image; nothing for a crop without area, and infinity for one
// that is not finite.
std::optional<float> PadAreaRatio(const RectF& crop);

// Where the point lies in the crop, from 0 to 1; nothing for a crop without width or height.
std::optional<PointF> PositionInCrop(PointF point, const RectF& crop);

}  // namespace tamb
