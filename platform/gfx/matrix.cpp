/*
 * Builds and combines affine maps in double precision, and wraps them in a status-reporting matrix
 * with float arguments. The turning, moving and scaling calls each build a small map and pass it
 * through `prepend`, which checks liveness and finiteness before changing `m_`. A call that fails
 * there leaves the matrix as it was.
 */
#include "platform/gfx/matrix.h"

#include <cmath>
#include <numbers>

namespace platform::gfx {

Affine Affine::rotation(double degrees) {
  // Exact values at the quarter turns keep right angles free of rounding.
  double r = std::fmod(degrees, 360.0);
  // fmod keeps the sign of its input, so -90 becomes 270 here and still meets the exact case
  // below.
  if (r < 0) r += 360.0;
  double c, s;
  if (r == 0) { c = 1; s = 0; }
  else if (r == 90) { c = 0; s = 1; }
  else if (r == 180) { c = -1; s = 0; }
  else if (r == 270) { c = 0; s = -1; }
  else {
    double a = degrees * std::numbers::pi / 180.0;
    c = std::cos(a);
    s = std::sin(a);
  }
  return {c, s, -s, c, 0, 0};
}

// The first map's offset goes through the second's linear part: a move by (10, 0) followed by a
// scaling by 2 gives dx = 10 * 2 + 0 = 20.
Affine Affine::compose(const Affine& a, const Affine& b) {
  return {a.m11 * b.m11 + a.m12 * b.m21,
          a.m11 * b.m12 + a.m12 * b.m22,
          a.m21 * b.m11 + a.m22 * b.m21,
          a.m21 * b.m12 + a.m22 * b.m22,
          a.dx * b.m11 + a.dy * b.m21 + b.dx,
          a.dx * b.m12 + a.dy * b.m22 + b.dy};
}

bool Affine::isFinite() const {
  return std::isfinite(m11) && std::isfinite(m12) && std::isfinite(m21) && std::isfinite(m22) &&
         std::isfinite(dx) && std::isfinite(dy);
}

// `out` is untouched on false. It must not be this same object, as the fields are still read after
// `out.m11` is written. Scaling by 2 with dx = 10 has determinant 4 and inverts to scale 0.5 and
// dx = -20 * 0.25 = -5.
bool Affine::invert(Affine& out) const {
  double det = determinant();
  if (det == 0 || !std::isfinite(det)) return false;
  double i = 1.0 / det;
  out.m11 = m22 * i;
  out.m12 = -m12 * i;
  out.m21 = -m21 * i;
  out.m22 = m11 * i;
  out.dx = (m21 * dy - m22 * dx) * i;
  out.dy = (m12 * dx - m11 * dy) * i;
  return true;
}

Matrix::Matrix(float m11, float m12, float m21, float m22, float dx, float dy) {
  Affine m{m11, m12, m21, m22, dx, dy};
  // On a non-finite argument `m_` keeps its default, the identity.
  if (!m.isFinite()) {
    fail(Status::invalidArgument);
    return;
  }
  m_ = m;
}

Status Matrix::prepend(const Affine& op) {
  if (Status s = liveness(); s != Status::ok) return note(s);
  if (!op.isFinite()) return note(Status::invalidArgument);
  m_ = Affine::compose(op, m_);
  return Status::ok;
}

Status Matrix::translate(float dx, float dy) { return prepend(Affine::translation(dx, dy)); }
Status Matrix::scale(float sx, float sy) { return prepend(Affine::scaling(sx, sy)); }
Status Matrix::rotate(float degrees) {
  if (!std::isfinite(degrees)) return note(Status::invalidArgument);
  return prepend(Affine::rotation(degrees));
}

// A turn of 90 about (10, 0) leaves that point in place and takes (11, 0) to (10, 1).
Status Matrix::rotateAt(float degrees, PointF c) {
  if (!std::isfinite(degrees) || !gfx::isFinite(c)) return note(Status::invalidArgument);
  // Move the centre to the origin, turn, move back; all acting before the current matrix.
  Affine op = Affine::compose(Affine::compose(Affine::translation(-c.x, -c.y), Affine::rotation(degrees)),
                              Affine::translation(c.x, c.y));
  return prepend(op);
}

Status Matrix::reset() {
  if (Status s = liveness(); s != Status::ok) return note(s);
  m_ = Affine{};
  return Status::ok;
}

Status Matrix::transformPoints(std::span<PointF> points) {
  if (Status s = liveness(); s != Status::ok) return note(s);
  // All points are checked before the first is written, so a bad one leaves the whole span
  // unchanged.
  for (const PointF& p : points)
    if (!gfx::isFinite(p)) return note(Status::invalidArgument);
  for (PointF& p : points) {
    PointD q = m_.apply({p.x, p.y});
    p = {static_cast<float>(q.x), static_cast<float>(q.y)};
  }
  return Status::ok;
}

}  // namespace platform::gfx
