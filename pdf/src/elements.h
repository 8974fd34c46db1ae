// Element classes shared between the layer's source files.
#pragma once

#include "zpdf/zpdf.h"

namespace zpdf::detail {

// Draws an element cut to a fixed height: what a forced split makes of an
// element that cannot be split.
class Clipped final : public Element {
 public:
  Clipped(Node inner, float height) : inner_(std::move(inner)), height_(height) {}
  float measure(float) const override { return height_; }
  float naturalWidth() const override { return inner_->naturalWidth(); }
  float fixedWidth() const override { return inner_->fixedWidth(); }
  void paint(Canvas& canvas, const Rect& area) const override;

 private:
  Node inner_;
  float height_;
};

// Width of child `child` placed across `width` with the cross alignment.
float crossWidth(const Element& child, float width, Cross cross);

}  // namespace zpdf::detail
