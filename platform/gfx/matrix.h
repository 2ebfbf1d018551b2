#pragma once
// 2x3 affine matrix. Points are row vectors: p' = (x, y) * M, so
//   x' = m11 x + m21 y + dx,  y' = m12 x + m22 y + dy.
// rotate, translate and scale are prepended (the new operation acts on points
// first), so a turn is about the current origin. Angles in degrees, positive
// clockwise on screen (y grows down).
#include "platform/gfx/geometry.h"
#include "platform/gfx/status_holder.h"

#include <span>

namespace platform::gfx {

struct Affine {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotation(double degrees);

  // Points go through `first`, then through `then`.
  static Affine compose(const Affine& first, const Affine& then);

  PointD apply(PointD p) const { return {m11 * p.x + m21 * p.y + dx, m12 * p.x + m22 * p.y + dy}; }
  PointD applyVector(PointD v) const { return {m11 * v.x + m21 * v.y, m12 * v.x + m22 * v.y}; }
  double determinant() const { return m11 * m22 - m12 * m21; }
  bool isIdentity() const { return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0; }
  bool isFinite() const;
  bool invert(Affine& out) const;
};

class Matrix : public StatusHolder {
 public:
  Matrix() = default;
  Matrix(float m11, float m12, float m21, float m22, float dx, float dy);

  Status translate(float dx, float dy);
  Status scale(float sx, float sy);
  Status rotate(float degrees);
  Status rotateAt(float degrees, PointF centre);
  Status reset();
  Status transformPoints(std::span<PointF> points);

  const Affine& affine() const { return m_; }
  void setAffine(const Affine& m) { m_ = m; }

 private:
  Status prepend(const Affine& op);
  Affine m_;
};

}  // namespace platform::gfx
