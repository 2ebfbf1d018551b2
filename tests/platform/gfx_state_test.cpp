// Graphics state, object lifetime and status keeping.
#include "tests/platform/gfx_test_support.h"

#include "platform/gfx/recorder.h"

namespace gfxtest {
namespace {

using GfxState = GfxTest;

// Exercises the state a Graphics holds (transform, quality settings, clip, nested containers and
// saves) and the statuses that calls give when an argument, a surface or the layer itself is
// unusable. The GfxTest fixture starts the layer before each test body and shuts it down after, so
// tests that take the layer down themselves must leave a fresh token in token_. Transforms are
// compared within 1e-9 because rotations go through floating-point sines and cosines. Order
// matters in the status checks, since reading lastStatus clears it.
void expectAffine(const Affine& a, const Affine& b) {
  EXPECT_NEAR(a.m11, b.m11, 1e-9);
  EXPECT_NEAR(a.m12, b.m12, 1e-9);
  EXPECT_NEAR(a.m21, b.m21, 1e-9);
  EXPECT_NEAR(a.m22, b.m22, 1e-9);
  EXPECT_NEAR(a.dx, b.dx, 1e-9);
  EXPECT_NEAR(a.dy, b.dy, 1e-9);
}

TEST_F(GfxState, TransformsArePrependedSoTheyActOnPointsFirst) {
  Surface s(10, 10, PixelFormat::rgb24);
  Graphics g(s);
  g.translate(100, 0);
  g.rotate(90);
  // The turn is about the translated origin: (10, 0) -> (0, 10) -> (100, 10).
  PointD p = g.transform().apply({10, 0});
  EXPECT_NEAR(p.x, 100, 1e-9);
  EXPECT_NEAR(p.y, 10, 1e-9);
  g.scale(2, 3);
  // The newest operation reaches the point first: (1, 1) is scaled to (2, 3), turned by 90 degrees
  // to (-3, 2), then translated to (97, 2).
  p = g.transform().apply({1, 1});
  EXPECT_NEAR(p.x, 100 - 3, 1e-9);
  EXPECT_NEAR(p.y, 2, 1e-9);
}

TEST_F(GfxState, ContainersStartFromTheCurrentFrameAndResetGoesBackToIt) {
  Surface s(10, 10, PixelFormat::rgb24);
  Graphics g(s);
  g.scale(0.5f, 0.5f);
  g.setSmoothing(Smoothing::antiAlias);
  g.setTextHint(TextHint::clearTypeGridFit);
  Affine outer = g.transform();
  GraphicsContainer c = g.beginContainer();
  EXPECT_EQ(g.containerDepth(), 1);
  // transform() gives the whole mapping, outer scale included, so opening a container leaves the
  // value unchanged although its own local part starts empty.
  expectAffine(g.transform(), outer);
  // Quality does not carry into a container.
  EXPECT_EQ(g.smoothing(), Smoothing::none);
  EXPECT_EQ(g.textHint(), TextHint::systemDefault);
  g.translate(40, 0);
  // Inside the container a reset drops only the translation by 40; the outer scale of 0.5 is the
  // container's base and stays.
  g.resetTransform();
  expectAffine(g.transform(), outer);
  ASSERT_EQ(g.endContainer(c), Status::ok);
  EXPECT_EQ(g.containerDepth(), 0);
  EXPECT_EQ(g.smoothing(), Smoothing::antiAlias);
  EXPECT_EQ(g.textHint(), TextHint::clearTypeGridFit);
  // Back at depth 0 the base is the identity, so the same call now removes the 0.5 scale too.
  g.resetTransform();
  expectAffine(g.transform(), Affine{});
}

TEST_F(GfxState, EndingAnOuterLevelDropsWhatWasPushedAfterIt) {
  Surface s(10, 10, PixelFormat::rgb24);
  Graphics g(s);
  GraphicsContainer a = g.beginContainer();
  g.translate(5, 5);
  GraphicsState saved = g.save();
  g.translate(1, 1);
  GraphicsContainer b = g.beginContainer();
  // Only containers count towards the depth; the save made between the two does not.
  EXPECT_EQ(g.containerDepth(), 2);
  // Ending the outer container unwinds the save and the inner container with it, so the handles
  // saved and b are stale from here on and both are refused below.
  ASSERT_EQ(g.endContainer(a), Status::ok);
  EXPECT_EQ(g.containerDepth(), 0);
  expectAffine(g.transform(), Affine{});
  EXPECT_EQ(g.restore(saved), Status::wrongState);
  EXPECT_EQ(g.endContainer(b), Status::wrongState);
  EXPECT_EQ(g.lastStatus(), Status::wrongState);
  EXPECT_EQ(g.lastStatus(), Status::ok);  // reading resets it
  // A handle that was never given out is refused with the same status as a stale one.
  EXPECT_EQ(g.endContainer(12345), Status::wrongState);
}

TEST_F(GfxState, SaveKeepsTheStateAndRestoreReturnsToIt) {
  Surface s(10, 10, PixelFormat::rgb24);
  Graphics g(s);
  g.translate(3, 4);
  g.setSmoothing(Smoothing::antiAlias);
  GraphicsState st = g.save();
  // The state carries on unchanged after a save.
  EXPECT_EQ(g.smoothing(), Smoothing::antiAlias);
  EXPECT_EQ(g.containerDepth(), 0);
  g.rotate(30);
  g.setSmoothing(Smoothing::none);
  // No clip was in force at the save, so restoring has to remove this one, not merely bring back
  // the transform and the smoothing.
  g.setClip(Region(RectF{0, 0, 2, 2}));
  ASSERT_EQ(g.restore(st), Status::ok);
  expectAffine(g.transform(), Affine::translation(3, 4));
  EXPECT_EQ(g.smoothing(), Smoothing::antiAlias);
  EXPECT_FALSE(g.hasClip());
}

TEST_F(GfxState, AFailedCallChangesNoState) {
  Surface s(10, 10, PixelFormat::rgb24);
  Graphics g(s);
  g.translate(1, 2);
  Affine before = g.transform();
  // A non-finite value must be refused before it reaches the matrix: once multiplied in, a NaN
  // would spread to other terms and later calls could not undo it.
  EXPECT_EQ(g.translate(NAN, 0), Status::invalidArgument);
  EXPECT_EQ(g.rotate(INFINITY), Status::invalidArgument);
  EXPECT_EQ(g.scale(1, NAN), Status::invalidArgument);
  expectAffine(g.transform(), before);
  // The casts make enum values that the setters refuse; the getter then still gives the earlier
  // setting.
  EXPECT_EQ(g.setSmoothing(static_cast<Smoothing>(3)), Status::invalidArgument);
  EXPECT_EQ(g.smoothing(), Smoothing::none);
  EXPECT_EQ(g.setTextHint(static_cast<TextHint>(2)), Status::invalidArgument);
  EXPECT_EQ(g.lastStatus(), Status::invalidArgument);
}

// One refused call with the label that SCOPED_TRACE prints when it fails. The call is a plain
// function pointer, so only lambdas without captures convert to it.
struct BadCall {
  const char* name;
  Status (*call)(Graphics&);
};

TEST_F(GfxState, NonFiniteOrShortArgumentsDrawNothing) {
  // These are static because a lambda without captures can name a local only if it has static
  // storage. They are built when this body first runs, after the fixture has started the layer,
  // and so are live.
  static Pen pen(kWhite, 2);
  static SolidBrush brush(kWhite);
  static FontFamily mono(u"Courier");
  static Font font(mono, 20);
  const BadCall cases[] = {
      {"line", [](Graphics& g) { return g.drawLine(pen, {0, 0}, {INFINITY, 5}); }},
      {"one point", [](Graphics& g) { PointF p[] = {{1, 1}}; return g.drawLines(pen, p); }},
      {"rect", [](Graphics& g) { return g.fillRectangle(brush, {0, NAN, 5, 5}); }},
      {"ellipse", [](Graphics& g) { return g.drawEllipse(pen, {0, 0, INFINITY, 5}); }},
      {"polygon of 2", [](Graphics& g) { PointF p[] = {{1, 1}, {5, 5}}; return g.drawPolygon(pen, p); }},
      {"arc angle", [](Graphics& g) { return g.drawArc(pen, {0, 0, 10, 10}, NAN, 30); }},
      {"pie sweep", [](Graphics& g) { return g.fillPie(brush, {0, 0, 10, 10}, 0, INFINITY); }},
      {"text origin", [](Graphics& g) { return g.drawString(u"A", -1, font, PointF{NAN, 0}, nullptr, brush); }},
      {"text length", [](Graphics& g) { return g.drawString(u"A", -5, font, PointF{0, 0}, nullptr, brush); }},
      {"null text", [](Graphics& g) { return g.drawString(nullptr, 3, font, PointF{0, 0}, nullptr, brush); }},
      {"image point", [](Graphics& g) { Bitmap b(2, 2, PixelFormat::rgb24); return g.drawImage(b, NAN, 0); }},
  };
  for (const BadCall& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh surface for each case keeps ink left by one failing call from showing up in the
    // next.
    Surface s(20, 20, PixelFormat::rgb24);
    Graphics g(s);
    // inkBox counts pixels that differ from black, so the surface has to be black before the call.
    g.clear(kBlack);
    EXPECT_EQ(c.call(g), Status::invalidArgument);
    EXPECT_FALSE(inkBox(s).any());
  }
}

TEST_F(GfxState, ObjectsMadeBeforeStartupAreInert) {
  // The fixture holds the only startup, so giving its token back takes the layer down.
  shutdown(token_);
  ASSERT_FALSE(isStarted());
  Surface s(20, 20, PixelFormat::rgb24);
  Graphics g(s);
  Pen pen(kWhite, 2);
  EXPECT_EQ(pen.lastStatus(), Status::notStarted);
  EXPECT_EQ(g.lastStatus(), Status::notStarted);
  // The new token goes into the member so that the fixture's destructor has a current one to shut
  // down.
  token_ = startup();
  // Still inert: made while the layer was down.
  EXPECT_EQ(g.clear(kWhite), Status::notStarted);
  EXPECT_EQ(pen.setColor(kRed), Status::notStarted);
  Graphics fresh(s);
  // The Graphics is live here and the pen is not: one inert argument is enough to stop the draw,
  // and its status is what the call returns.
  EXPECT_EQ(fresh.drawLine(pen, {0, 0}, {10, 10}), Status::notStarted);
  EXPECT_EQ(s.pixel(5, 5), kBlack);
}

TEST_F(GfxState, TheLastShutdownTurnsLiveObjectsInert) {
  StartupToken second = startup();  // a second user
  Surface s(20, 20, PixelFormat::rgb24);
  Graphics g(s);
  SolidBrush brush(kRed);
  // Startups are counted. Two are open, so this leaves one and drawing still works; the next
  // shutdown brings the count to zero.
  shutdown(second);
  EXPECT_EQ(g.fillRectangle(brush, {0, 0, 20, 20}), Status::ok);  // still counted up
  shutdown(token_);
  EXPECT_EQ(g.fillRectangle(SolidBrush(kBlue), {0, 0, 20, 20}), Status::notStarted);
  EXPECT_EQ(brush.setColor(kGreen), Status::notStarted);
  // Pixels drawn while the layer was up stay readable after it goes down, and the refused blue
  // fill has not touched them.
  EXPECT_EQ(s.pixel(5, 5), kRed);
  shutdown(token_);  // unbalanced: ignored
  token_ = startup();
  // Starting again does not revive objects that an earlier shutdown turned inert; they have to be
  // made anew.
  EXPECT_EQ(g.fillRectangle(brush, {0, 0, 20, 20}), Status::notStarted);
}

TEST_F(GfxState, DeviceContextsResolveOnlyToLiveSurfaces) {
  // Held by pointer so that the surface can be destroyed while its device context value is kept.
  auto s = std::make_unique<Surface>(20, 20, PixelFormat::rgb24, "PFD.vc");
  DeviceContext dc = s->deviceContext();
  EXPECT_EQ(Surface::fromDeviceContext(dc), s.get());
  {
    auto g = Graphics::fromDeviceContext(dc);
    EXPECT_EQ(g->fillRectangle(SolidBrush(kRed), {0, 0, 20, 20}), Status::ok);
    EXPECT_EQ(s->pixel(10, 10), kRed);
  }
  s.reset();
  EXPECT_EQ(Surface::fromDeviceContext(dc), nullptr);
  auto g = Graphics::fromDeviceContext(dc);
  // The factory gives an object even for a dead or null context and reports the failure through
  // its status, which is why the last check can call through the result directly.
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->lastStatus(), Status::invalidArgument);
  EXPECT_EQ(g->clear(kRed), Status::invalidArgument);
  EXPECT_EQ(Graphics::fromDeviceContext(nullptr)->drawLine(Pen(kWhite, 1), {0, 0}, {1, 1}), Status::invalidArgument);
}

TEST_F(GfxState, AGraphicsWhoseSurfaceIsGoneDrawsNothing) {
  auto recorder = std::make_shared<Recorder>(/*verbose=*/true);
  auto s = std::make_unique<Surface>(20, 20, PixelFormat::rgb24, "gauge", CanvasMode::both, recorder);
  auto g = Graphics::fromDeviceContext(s->deviceContext());
  ASSERT_EQ(g->clear(kRed), Status::ok);
  s.reset();
  // Taken after the surface is gone, so that the final comparison covers only the refused calls.
  // The shared pointer held here keeps the recorder alive past the surface.
  std::size_t logged = recorder->size();
  EXPECT_EQ(g->surface(), nullptr);
  // A Graphics bound while its surface lived reports wrongState, whereas one made from an already
  // dead context reports invalidArgument.
  EXPECT_EQ(g->clear(kRed), Status::wrongState);
  EXPECT_EQ(g->drawLine(Pen(kWhite, 1), {0, 0}, {5, 5}), Status::wrongState);
  EXPECT_EQ(g->translate(1, 1), Status::wrongState);
  FontFamily mono(u"Courier");
  RectF box;
  EXPECT_EQ(g->measureString(u"A", -1, Font(mono, 10), PointF{0, 0}, nullptr, box), Status::wrongState);
  EXPECT_EQ(recorder->size(), logged);
}

TEST_F(GfxState, SurfaceSizesAreBounded) {
  for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {Surface::kMaxSide + 1, 1}}) {
    Surface s(w, h, PixelFormat::rgb24);
    EXPECT_FALSE(s.valid());
    Graphics g(s);
    EXPECT_EQ(g.clear(kRed), Status::invalidArgument);
    // A surface of refused size reads as 0, which differs from opaque black at 0xFF000000.
    EXPECT_EQ(s.pixel(0, 0), 0u);
  }
  Bitmap huge(1 << 20, 4, PixelFormat::rgb565);
  EXPECT_EQ(huge.lastStatus(), Status::invalidArgument);
  BitmapData d;
  EXPECT_EQ(huge.lockBits({0, 0, 1, 1}, ImageLockMode::write, d), Status::wrongState);
}

TEST_F(GfxState, AnImageIsNotCopiedOntoItself) {
  Bitmap b(8, 8, PixelFormat::rgb24);
  Graphics g(b);
  // The Graphics draws into b, so source and target would be the same pixels.
  EXPECT_EQ(g.drawImage(b, 0, 0), Status::invalidArgument);
}

TEST_F(GfxState, PenArgumentsAreChecked) {
  Pen pen(kWhite, 2);
  // A pattern needs more than one entry and no zero length; a refused one leaves the pattern
  // empty, so the pen stays solid.
  EXPECT_EQ(pen.setDashPattern({4}), Status::invalidArgument);
  EXPECT_EQ(pen.setDashPattern({4, 0}), Status::invalidArgument);
  EXPECT_TRUE(pen.dashPattern().empty());
  EXPECT_EQ(pen.setDashPattern({2, 2}), Status::ok);
  EXPECT_EQ(pen.setEndCap(static_cast<LineCap>(7)), Status::invalidArgument);
  EXPECT_EQ(pen.endCap(), LineCap::flat);
  Pen bad(kWhite, NAN);
  EXPECT_EQ(bad.lastStatus(), Status::invalidArgument);
  // The refused NaN width is held as 0, so nothing that reads the width later meets a NaN.
  EXPECT_EQ(bad.width(), 0);
}

TEST_F(GfxState, MatrixOperationsArePrependedAndTurnClockwise) {
  Matrix m;
  m.translate(10, 0);
  m.rotate(90);
  PointF p[] = {{1, 0}};
  // The turn acts first: (1, 0) becomes (0, 1), and the translation then gives (10, 1).
  ASSERT_EQ(m.transformPoints(p), Status::ok);
  EXPECT_NEAR(p[0].x, 10, 1e-6);
  EXPECT_NEAR(p[0].y, 1, 1e-6);

  // Turning about a centre, as the displays spell it out.
  struct Case {
    float deg;
    PointF c, in;
  } cases[] = {{15, {100, 100}, {100, 50}}, {-40, {3, -7}, {10, 2}}, {180, {0, 0}, {5, 5}}, {372, {50, 60}, {70, 80}}};
  for (const Case& c : cases) {
    Matrix r;
    r.rotateAt(c.deg, c.c);
    PointF q[] = {c.in};
    r.transformPoints(q);
    // The expected point is worked out without Matrix: subtract the centre, turn, add the centre
    // back. With y growing downwards these signs turn clockwise; 180 degrees about the origin
    // takes (5, 5) to (-5, -5). The cases include a negative angle and one beyond a full turn.
    double a = c.deg * M_PI / 180;
    double x = c.c.x + (c.in.x - c.c.x) * std::cos(a) - (c.in.y - c.c.y) * std::sin(a);
    double y = c.c.y + (c.in.x - c.c.x) * std::sin(a) + (c.in.y - c.c.y) * std::cos(a);
    EXPECT_NEAR(q[0].x, x, 1e-3) << c.deg;
    EXPECT_NEAR(q[0].y, y, 1e-3) << c.deg;
  }
  Matrix bad;
  PointF nan[] = {{NAN, 1}};
  EXPECT_EQ(bad.transformPoints(nan), Status::invalidArgument);
  EXPECT_EQ(bad.scale(INFINITY, 1), Status::invalidArgument);
  // Neither refused call has altered the matrix, which is still as constructed.
  EXPECT_TRUE(bad.affine().isIdentity());
}

TEST_F(GfxState, SetTransformAndMultiplyUseTheLocalFrame) {
  Surface s(10, 10, PixelFormat::rgb24);
  Graphics g(s);
  g.translate(7, 0);
  GraphicsContainer c = g.beginContainer();
  Matrix m;
  m.scale(2, 2);
  // Inside a container this replaces the local part only. The outer translation by 7 still
  // applies, so (1, 1) becomes (2, 2) and then x = 9.
  g.setTransform(m);
  PointD p = g.transform().apply({1, 1});
  EXPECT_NEAR(p.x, 9, 1e-9);
  Matrix t;
  t.translate(1, 0);
  g.multiplyTransform(t);
  p = g.transform().apply({0, 0});
  // The multiplied matrix acts before the scale: 0 moves to 1, doubles to 2 and gains 7, giving 9.
  // Applied after the scale it would give 8.
  EXPECT_NEAR(p.x, 9, 1e-9);
  g.endContainer(c);
}

}  // namespace
}  // namespace gfxtest
