// Column, row, stack, box, rule and spacers.
#include "canvas.h"
#include "elements.h"

#include <algorithm>
#include <numeric>

namespace zpdf {

Split Element::split(float, float room, bool force) const {
  if (!force) return {};
  return {std::make_shared<detail::Clipped>(shared_from_this(), room), nullptr};
}

namespace detail {

void Clipped::paint(Canvas& canvas, const Rect& area) const {
  canvas.pushClip({area.x, area.y, area.w, height_});
  inner_->paint(canvas, {area.x, area.y, area.w, std::max(height_, inner_->measure(area.w))});
  canvas.popClip();
}

float crossWidth(const Element& child, float width, Cross cross) {
  const float fixed = child.fixedWidth();
  if (fixed >= 0) return std::min(fixed, width);
  if (cross == Cross::Stretch) return width;
  return std::min(child.naturalWidth(), width);
}

namespace {

float crossOffset(float used, float space, Cross cross) {
  if (cross == Cross::Center) return (space - used) / 2;
  if (cross == Cross::End) return space - used;
  return 0;
}

class ColumnElement final : public Element {
 public:
  ColumnElement(std::vector<Node> children, float gap, Cross cross)
      : children_(std::move(children)), gap_(gap), cross_(cross) {
    std::erase(children_, nullptr);
  }

  float measure(float width) const override {
    float h = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
      if (i > 0) h += gap_;
      h += children_[i]->measure(crossWidth(*children_[i], width, cross_));
    }
    return h;
  }

  float naturalWidth() const override {
    float w = 0;
    for (const Node& c : children_) w = std::max(w, c->fixedWidth() >= 0 ? c->fixedWidth() : c->naturalWidth());
    return w;
  }

  void paint(Canvas& canvas, const Rect& area) const override {
    std::vector<float> heights(children_.size());
    float used = 0, shares = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
      heights[i] = children_[i]->measure(crossWidth(*children_[i], area.w, cross_));
      used += heights[i] + (i > 0 ? gap_ : 0);
      shares += children_[i]->fillShare();
    }
    const float extra = std::max(0.0f, area.h - used);
    float y = area.y;
    for (size_t i = 0; i < children_.size(); ++i) {
      const Element& c = *children_[i];
      if (i > 0) y += gap_;
      float h = heights[i];
      if (shares > 0 && c.fillShare() > 0) h += extra * c.fillShare() / shares;
      const float w = crossWidth(c, area.w, cross_);
      c.paint(canvas, {area.x + crossOffset(w, area.w, cross_), y, w, h});
      y += h;
    }
  }

  Split split(float width, float room, bool force) const override {
    float y = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
      const Element& c = *children_[i];
      const float gap = i > 0 ? gap_ : 0;
      const float w = crossWidth(c, width, cross_);
      const float h = c.measure(w);
      if (y + gap + h <= room + 0.01f) {
        y += gap + h;
        continue;
      }
      // Child i does not fit whole: split it, or move it on.
      const Split s = c.split(w, room - y - gap, force && i == 0);
      std::vector<Node> head(children_.begin(), children_.begin() + static_cast<std::ptrdiff_t>(i));
      std::vector<Node> tail;
      if (s.head) {
        head.push_back(s.head);
        if (s.tail) tail.push_back(s.tail);
      } else {
        tail.push_back(children_[i]);
      }
      tail.insert(tail.end(), children_.begin() + static_cast<std::ptrdiff_t>(i) + 1, children_.end());
      if (head.empty()) return {};
      return {std::make_shared<ColumnElement>(std::move(head), gap_, cross_),
              tail.empty() ? nullptr : std::make_shared<ColumnElement>(std::move(tail), gap_, cross_)};
    }
    return {std::make_shared<ColumnElement>(children_, gap_, cross_), nullptr};
  }

 private:
  std::vector<Node> children_;
  float gap_;
  Cross cross_;
};

class RowElement final : public Element {
 public:
  RowElement(std::vector<RowItem> items, float gap, Cross cross) : items_(std::move(items)), gap_(gap), cross_(cross) {
    std::erase_if(items_, [](const RowItem& i) { return !i.node; });
  }

  std::vector<float> widths(float width) const {
    std::vector<float> w(items_.size(), 0);
    float left = width - gap_ * static_cast<float>(items_.empty() ? 0 : items_.size() - 1);
    float shares = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      const RowItem& it = items_[i];
      if (it.width >= 0) {
        w[i] = it.width;
      } else if (it.natural || it.node->fixedWidth() >= 0) {
        w[i] = it.node->fixedWidth() >= 0 ? it.node->fixedWidth() : it.node->naturalWidth();
      } else {
        shares += std::max(0.0f, it.flex);
        continue;
      }
      left -= w[i];
    }
    left = std::max(0.0f, left);
    for (size_t i = 0; i < items_.size(); ++i) {
      const RowItem& it = items_[i];
      if (it.width < 0 && !it.natural && it.node->fixedWidth() < 0)
        w[i] = shares > 0 ? left * std::max(0.0f, it.flex) / shares : 0;
    }
    return w;
  }

  float measure(float width) const override {
    const std::vector<float> w = widths(width);
    float h = 0;
    for (size_t i = 0; i < items_.size(); ++i) h = std::max(h, items_[i].node->measure(w[i]));
    return h;
  }

  float naturalWidth() const override {
    float w = gap_ * static_cast<float>(items_.empty() ? 0 : items_.size() - 1);
    for (const RowItem& it : items_) w += it.width >= 0 ? it.width : it.node->naturalWidth();
    return w;
  }

  void paint(Canvas& canvas, const Rect& area) const override {
    const std::vector<float> w = widths(area.w);
    float x = area.x;
    for (size_t i = 0; i < items_.size(); ++i) {
      const Element& c = *items_[i].node;
      const float h = cross_ == Cross::Stretch ? area.h : c.measure(w[i]);
      c.paint(canvas, {x, area.y + crossOffset(h, area.h, cross_), w[i], h});
      x += w[i] + gap_;
    }
  }

 private:
  std::vector<RowItem> items_;
  float gap_;
  Cross cross_;
};

class StackElement final : public Element {
 public:
  StackElement(std::vector<Node> layers, Cross cross) : layers_(std::move(layers)), cross_(cross) {
    std::erase(layers_, nullptr);
  }

  float measure(float width) const override {
    float h = 0;
    for (const Node& l : layers_) h = std::max(h, l->measure(crossWidth(*l, width, cross_)));
    return h;
  }

  float naturalWidth() const override {
    float w = 0;
    for (const Node& l : layers_) w = std::max(w, l->fixedWidth() >= 0 ? l->fixedWidth() : l->naturalWidth());
    return w;
  }

  void paint(Canvas& canvas, const Rect& area) const override {
    for (const Node& l : layers_) {
      const float w = crossWidth(*l, area.w, cross_);
      l->paint(canvas, {area.x + crossOffset(w, area.w, cross_), area.y, w, l->measure(w)});
    }
  }

 private:
  std::vector<Node> layers_;
  Cross cross_;
};

class BoxElement final : public Element {
 public:
  BoxElement(Node child, const BoxStyle& style) : child_(std::move(child)), style_(style) {}

  float innerWidth(float width) const {
    return std::max(0.0f, (style_.width >= 0 ? std::min(style_.width, width) : width) - style_.padding.horizontal());
  }

  float measure(float width) const override {
    if (style_.height >= 0) return style_.height;
    return style_.padding.vertical() + (child_ ? child_->measure(innerWidth(width)) : 0);
  }

  float naturalWidth() const override {
    if (style_.width >= 0) return style_.width;
    return style_.padding.horizontal() + (child_ ? child_->naturalWidth() : 0);
  }

  float fixedWidth() const override { return style_.width; }

  void paint(Canvas& canvas, const Rect& area) const override {
    const Rect r{area.x, area.y, style_.width >= 0 ? std::min(style_.width, area.w) : area.w,
                 style_.height >= 0 ? style_.height : area.h};
    if (style_.fill) canvas.fillRect(r, *style_.fill, style_.radius);
    if (style_.border) canvas.strokeRect(r, *style_.border, style_.borderWidth, style_.radius);
    if (!child_) return;
    const Rect inner{r.x + style_.padding.left, r.y + style_.padding.top,
                     std::max(0.0f, r.w - style_.padding.horizontal()),
                     std::max(0.0f, r.h - style_.padding.vertical())};
    if (style_.height >= 0) {
      canvas.pushClip(r);
      child_->paint(canvas, inner);
      canvas.popClip();
    } else {
      child_->paint(canvas, inner);
    }
  }

  Split split(float width, float room, bool force) const override {
    if (!child_ || style_.height >= 0) return Element::split(width, room, force);
    const float innerRoom = room - style_.padding.vertical();
    Split s;
    if (innerRoom > 0) s = child_->split(innerWidth(width), innerRoom, force);
    if (!s.head) return Element::split(width, room, force);
    return {std::make_shared<BoxElement>(s.head, style_),
            s.tail ? std::make_shared<BoxElement>(s.tail, style_) : nullptr};
  }

 private:
  Node child_;
  BoxStyle style_;
};

class RuleElement final : public Element {
 public:
  RuleElement(float thickness, Color color, float above, float below)
      : thickness_(thickness), color_(color), above_(above), below_(below) {}
  float measure(float) const override { return above_ + thickness_ + below_; }
  float naturalWidth() const override { return 0; }
  void paint(Canvas& canvas, const Rect& area) const override {
    canvas.hline(area.x, area.x + area.w, area.y + above_ + thickness_ / 2, color_, thickness_);
  }

 private:
  float thickness_;
  Color color_;
  float above_, below_;
};

class SpacerElement final : public Element {
 public:
  SpacerElement(float height, float share) : height_(height), share_(share) {}
  float measure(float) const override { return height_; }
  float naturalWidth() const override { return 0; }
  void paint(Canvas&, const Rect&) const override {}
  // A gap at a page break is simply dropped.
  Split split(float, float, bool) const override { return {std::make_shared<SpacerElement>(0, share_), nullptr}; }
  float fillShare() const override { return share_; }

 private:
  float height_;
  float share_;
};

}  // namespace
}  // namespace detail

Node column(std::vector<Node> children, float gap, Cross cross) {
  return std::make_shared<detail::ColumnElement>(std::move(children), gap, cross);
}

Node row(std::vector<RowItem> items, float gap, Cross cross) {
  return std::make_shared<detail::RowElement>(std::move(items), gap, cross);
}

Node stack(std::vector<Node> layers, Cross cross) {
  return std::make_shared<detail::StackElement>(std::move(layers), cross);
}

Node box(Node child, const BoxStyle& style) { return std::make_shared<detail::BoxElement>(std::move(child), style); }

Node rule(float thickness, Color color, float spaceAbove, float spaceBelow) {
  return std::make_shared<detail::RuleElement>(std::max(0.0f, thickness), color, spaceAbove, spaceBelow);
}

Node spacer(float height) { return std::make_shared<detail::SpacerElement>(std::max(0.0f, height), 0); }

Node fillSpacer(float share) { return std::make_shared<detail::SpacerElement>(0, std::max(0.0f, share)); }

}  // namespace zpdf
