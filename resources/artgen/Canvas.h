/*
 * Colour helpers, a float RGBA canvas and signed-distance shapes. Each shape calls Canvas::Fill
 * with a bounding box, a distance function and a paint function. Fill samples the pixel centres in
 * a box widened by one pixel and passes each nonzero coverage to Blend, which composites onto the
 * premultiplied store. Draw composites one canvas onto another, and Bytes converts the result to
 * straight 8-bit RGBA. Hash01 supplies repeatable noise for textures.
 */
#pragma once
// A small anti-aliased rasteriser: shapes are signed distance functions, a
// pixel's coverage is how far its centre lies inside the shape (clamped to
// one pixel). Colours are straight RGBA in 0..1; pixels are kept
// premultiplied so that drawing over transparent areas composes correctly.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace artgen {

struct Colour {
  float r = 0, g = 0, b = 0, a = 1;
};

// Maps 0..255 channels to 0..1; 255 gives 1.0 and 128 gives about 0.502. The alpha argument is
// already in 0..1.
inline Colour Rgb8(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
inline Colour Mix(Colour x, Colour y, float t) {
  // t = 0 gives x and t = 1 gives y. t is not clamped, so values outside 0..1 extrapolate.
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Colour Shade(Colour c, float f) {  // f < 1 darker, > 1 lighter
  // For f of 1 or more, each channel moves toward 1 by (f - 1) of its remaining distance: v = 0.4
  // with f = 1.5 gives 0.4 + 0.6 × 0.5 = 0.7. Below 1 it simply scales, so v = 0.4 with f = 0.5
  // gives 0.2. Alpha is kept.
  auto ch = [f](float v) { return f >= 1 ? std::min(1.0f, v + (1 - v) * (f - 1)) : v * f; };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}
inline Colour WithAlpha(Colour c, float a) { return {c.r, c.g, c.b, a}; }
// The weights add up to 1, so white gives 1 and black gives 0.
inline float Luma(Colour c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

constexpr float kPi = 3.14159265358979f;

class Canvas {
 public:
  // Four floats per pixel, all zero at the start: transparent black.
  Canvas(int w, int h) : w_(w), h_(h), px_(std::size_t(w) * h * 4, 0.0f) {}
  int W() const { return w_; }
  int H() const { return h_; }

  void Blend(int x, int y, Colour c, float coverage) {
    // Writes outside the canvas are dropped without notice. This lets shapes overhang the edges.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    float* p = &px_[(std::size_t(y) * w_ + x) * 4];
    // Source-over onto premultiplied storage. For example, opaque red at coverage 0.5 on an empty
    // pixel stores (0.5, 0, 0, 0.5), which Bytes later turns into 255, 0, 0, 128.
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
  }

  // Fills every pixel of the box (x0, y0)-(x1, y1) by the shape's coverage.
  // sdf(x, y) < 0 inside; paint(x, y) gives the colour.
  template <class Sdf, class Paint>
  void Fill(float x0, float y0, float x1, float y1, Sdf&& sdf, Paint&& paint) {
    // The box is widened by one pixel on each side so that anti-aliased edge pixels just outside
    // it are still sampled, then clipped to the canvas.
    int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    int ix1 = std::min(w_, int(std::ceil(x1)) + 1), iy1 = std::min(h_, int(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y)
      for (int x = ix0; x < ix1; ++x) {
        float fx = x + 0.5f, fy = y + 0.5f;
        // A centre exactly on the edge gets 0.5 coverage. Half a pixel inside gets 1, and half a
        // pixel outside gets 0.
        float cov = std::clamp(0.5f - sdf(fx, fy), 0.0f, 1.0f);
        if (cov > 0) Blend(x, y, paint(fx, fy), cov);
      }
  }

  // Draws another canvas at an integer offset.
  void Draw(const Canvas& src, int ox, int oy) {
    for (int y = 0; y < src.h_; ++y)
      for (int x = 0; x < src.w_; ++x) {
        int dx = x + ox, dy = y + oy;
        if (dx < 0 || dy < 0 || dx >= w_ || dy >= h_) continue;
        const float* s = &src.px_[(std::size_t(y) * src.w_ + x) * 4];
        float* d = &px_[(std::size_t(dy) * w_ + dx) * 4];
        // Both canvases are premultiplied, so source-over is s + d × (1 - source alpha) on all
        // four channels.
        for (int i = 0; i < 4; ++i) d[i] = s[i] + d[i] * (1 - s[3]);
      }
  }

  // Straight-alpha RGBA bytes, rounded.
  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> out(px_.size());
    for (std::size_t i = 0; i < px_.size(); i += 4) {
      float a = px_[i + 3];
      for (int c = 0; c < 3; ++c) {
        // Divides the premultiplied colour by alpha to get straight colour back. Fully transparent
        // pixels come out as 0, 0, 0, 0.
        float v = a > 0 ? px_[i + c] / a : 0.0f;
        out[i + c] = std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
      }
      out[i + 3] = std::uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
    return out;
  }

 private:
  int w_, h_;
  std::vector<float> px_;
};

// ---- distance functions ----

inline float SdCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

inline float SdRoundRect(float x, float y, float rx, float ry, float rw, float rh, float radius) {
  float cx = rx + rw / 2, cy = ry + rh / 2;
  float qx = std::fabs(x - cx) - (rw / 2 - radius), qy = std::fabs(y - cy) - (rh / 2 - radius);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  // The box is shrunk by the radius, and the distance to that inner box is grown back by the
  // radius. For a 10×10 rectangle at the origin with radius 2, the centre (5, 5) gives -3 - 2 =
  // -5, and the edge point (5, 0) gives hypot(0, 2) - 2 = 0.
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

inline float SdSegment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  float len2 = dx * dx + dy * dy;
  // t projects the point onto the segment and is clamped to its ends. A zero-length segment
  // becomes a disc around a.
  float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

// ---- shapes ----

template <class Paint>
void FillCircle(Canvas& c, float cx, float cy, float r, Paint&& paint) {
  c.Fill(
      cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return SdCircle(x, y, cx, cy, r); }, paint);
}
inline void FillCircle(Canvas& c, float cx, float cy, float r, Colour col) {
  FillCircle(c, cx, cy, r, [col](float, float) { return col; });
}

inline void StrokeCircle(Canvas& c, float cx, float cy, float r, float width, Colour col) {
  float R = r + width;
  c.Fill(
      cx - R, cy - R, cx + R, cy + R,
      [&](float x, float y) { return std::fabs(SdCircle(x, y, cx, cy, r)) - width / 2; },
      [col](float, float) { return col; });
}

template <class Paint>
void FillRoundRect(Canvas& c, float x, float y, float w, float h, float radius, Paint&& paint) {
  c.Fill(
      x, y, x + w, y + h, [&](float px, float py) { return SdRoundRect(px, py, x, y, w, h, radius); }, paint);
}
inline void FillRoundRect(Canvas& c, float x, float y, float w, float h, float radius, Colour col) {
  FillRoundRect(c, x, y, w, h, radius, [col](float, float) { return col; });
}

// A one-line outline whose outer edge is the rectangle's edge.
inline void StrokeRoundRect(Canvas& c, float x, float y, float w, float h, float radius, float width, Colour col) {
  c.Fill(
      x, y, x + w, y + h,
      [&](float px, float py) {
        float d = SdRoundRect(px, py, x, y, w, h, radius);
        // Negative only where the point is inside the shape and at most width in from its edge, so
        // the band lies entirely inside the rectangle.
        return std::max(d, -d - width);
      },
      [col](float, float) { return col; });
}

inline void Line(Canvas& c, float ax, float ay, float bx, float by, float width, Colour col) {
  float hw = width / 2;
  c.Fill(
      std::min(ax, bx) - hw, std::min(ay, by) - hw, std::max(ax, bx) + hw, std::max(ay, by) + hw,
      [&](float x, float y) { return SdSegment(x, y, ax, ay, bx, by, hw); }, [col](float, float) { return col; });
}

// Vertical gradient paint from colour a at y0 to b at y1.
inline auto VGrad(float y0, float y1, Colour a, Colour b) {
  // Before y0 the paint stays at a, and past y1 it stays at b.
  return [=](float, float y) { return Mix(a, b, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// A deterministic hash in 0..1 for small texture variations.
inline float Hash01(int x, int y, int seed = 0) {
  // Mixes the coordinates and seed with odd multipliers and xor-shifts. The same inputs always
  // give the same value, and the low 24 bits are scaled to 0..1, both ends included.
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / float(0xFFFFFF);
}

}  // namespace artgen
