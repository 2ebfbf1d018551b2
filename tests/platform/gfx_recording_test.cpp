// The recording canvas: what each record says about a call, the queries tests
// use, and agreement between the log and the Cairo ink in "both" mode.
#include "platform/gfx/recorder.h"
#include "tests/platform/gfx_test_support.h"
#include "tests/platform/temp_folder.h"

#include <fstream>
#include <thread>

namespace gfxtest {
namespace {

// Draws through a Graphics on a surface that only records, then reads the shared recorder back to
// check what the log says about the calls. Tests that need pixels, threads or another format build
// their own surfaces and hand them a recorder. The log can be read whole, filtered by operation,
// tag, text or position, cut at a mark, or written out as JSON lines. The last two tests set the
// log against real pixels.
class GfxRecording : public GfxTest {
 protected:
  // Declaration order matters: the surface is built with the recorder and the graphics with the
  // surface, so the members must be initialised in this order.
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  Surface surface{500, 500, PixelFormat::rgb24, "PFD.2d", CanvasMode::record, recorder};
  Graphics g{surface};
};

TEST_F(GfxRecording, RecordOnlySurfaceKeepsNoPixelsButLogsEveryCall) {
  EXPECT_FALSE(surface.hasPixels());
  Pen pen(kWhite, 2);
  ASSERT_EQ(g.drawLine(pen, {1, 2}, {3, 4}), Status::ok);
  ASSERT_EQ(recorder->size(), 1u);
  const DrawRecord r = recorder->records()[0];
  EXPECT_EQ(r.op, RecordOp::line);
  EXPECT_EQ(r.surfaceName, "PFD.2d");
  EXPECT_EQ(r.surfaceWidth, 500);
  EXPECT_EQ(r.status, Status::ok);
  ASSERT_EQ(r.localPoints.size(), 2u);
  EXPECT_FLOAT_EQ(r.localPoints[1].x, 3);
}

TEST_F(GfxRecording, DevicePointsFollowTheWholeTransformStack) {
  // The bank pointer at local (0, -R) inside a rotated container shows up at
  // its true layout position.
  surface.setLayoutSize(1000, 1000);
  // The layout is twice the surface's 500 pixels, so this scale takes layout units to pixels. It
  // is set outside the container and must still reach the drawing inside it.
  g.scale(0.5f, 0.5f);
  GraphicsContainer c = g.beginContainer();
  g.translate(500, 400);
  g.rotate(30);
  Pen pen(kWhite, 4);
  pen.setTag(17);
  g.drawLine(pen, {0, -100}, {0, -50});
  g.endContainer(c);

  RecordList lines = recorder->find(RecordOp::line);
  ASSERT_EQ(lines.size(), 1u);
  const DrawRecord& r = lines[0];
  EXPECT_EQ(r.depth, 1);
  ASSERT_TRUE(r.hasLayout);
  // Turning (0, -100) by 30 degrees gives (50, -86.6); moved by (500, 400) that is (550, 313.4) in
  // layout units and (275, 156.7) in pixels.
  EXPECT_NEAR(r.layoutPoints[0].x, 500 + 100 * std::sin(M_PI / 6), 1e-3);
  EXPECT_NEAR(r.layoutPoints[0].y, 400 - 100 * std::cos(M_PI / 6), 1e-3);
  EXPECT_NEAR(r.devicePoints[0].x, r.layoutPoints[0].x / 2, 1e-3);
  // The pen's width passes through the same half scale: 4 becomes 2.
  EXPECT_NEAR(r.pen.deviceWidth, 2, 1e-9);
  // near() searches layout positions unless told otherwise. The same point read as pixels, on the
  // next line, lies far from the line, which starts at (275, 156.7).
  EXPECT_EQ(recorder->near({550, 313.4}, 1).withPenTag(17).size(), 1u);
  EXPECT_TRUE(recorder->near({550, 313.4}, 1, /*layout=*/false).empty());
}

TEST_F(GfxRecording, RectangleRecordsAllFourCornersRotated) {
  g.translate(100, 100);
  g.rotate(90);
  SolidBrush b(kRed);
  g.fillRectangle(b, {0, 0, 20, 10});
  const DrawRecord r = recorder->records()[0];
  ASSERT_EQ(r.devicePoints.size(), 4u);
  EXPECT_NEAR(r.devicePoints[1].x, 100, 1e-9);  // (20, 0) turned a quarter clockwise
  EXPECT_NEAR(r.devicePoints[1].y, 120, 1e-9);
  // The third corner, (20, 10), turns to (-10, 20) and lands on (90, 120), so the box runs from 90
  // to 100 across and from 100 to 120 down.
  EXPECT_NEAR(r.devicePoints[2].x, 90, 1e-9);
  EXPECT_NEAR(r.deviceBox.minX, 90, 1e-6);
  EXPECT_NEAR(r.deviceBox.maxY, 120, 1e-6);
}

TEST_F(GfxRecording, TagsAndRecolouredArgbAreRecorded) {
  SolidBrush brush(0xFF102030);
  brush.setTag(34);
  FontFamily mono(u"Courier");
  Font font(mono, 20, fontBold);
  font.setTag(8);
  StringFormat far;
  far.setAlignment(StringAlignment::far);
  brush.setColor(0xFF405060);  // brightness push after creation
  g.drawString(u"FL350", -1, font, PointF{812, 95}, &far, brush);

  // The filters chain, each narrowing the list before it, so the one hit must match the text and
  // both tags.
  RecordList hits = recorder->findText(u"FL350").withBrushTag(34).withFontTag(8);
  ASSERT_EQ(hits.size(), 1u);
  const DrawRecord& r = hits[0];
  // The record holds the colour at the time of the call, not the one the brush was made with, and
  // the tag survives the recolouring.
  EXPECT_EQ(r.brush.argb, 0xFF405060u);
  // The face that was picked and the family that was asked for are logged separately.
  EXPECT_EQ(r.font.face, "DejaVu Sans Mono Bold");
  EXPECT_EQ(r.font.family, u"Courier");
  EXPECT_EQ(r.font.style, fontBold);
  EXPECT_TRUE(r.text.hasFormat);
  EXPECT_EQ(r.text.alignment, int(StringAlignment::far));
  EXPECT_EQ(r.text.lineCount, 1);
  // Far alignment: the box ends at the anchor.
  EXPECT_NEAR(r.text.box.right(), 812, 1e-3);
  EXPECT_TRUE(recorder->withBrushTag(35).empty());
}

TEST_F(GfxRecording, SymbolFontTextIsLoggedAsShown) {
  FontFamily symbols(u"Wingdings");
  Font font(symbols, 20);
  SolidBrush b(kWhite);
  // The closing zero ends the text for the call with length -1; the later call with length 1 reads
  // only 0xE1.
  const char16_t up[] = {0xE1, 0xE2, 0xF0E0, 0};
  g.drawString(up, -1, font, PointF{0, 0}, nullptr, b);
  FontFamily arial(u"Arial");
  Font plain(arial, 20);
  g.drawString(up, 1, plain, PointF{0, 0}, nullptr, b);
  RecordList strings = recorder->find(RecordOp::string);
  ASSERT_EQ(strings.size(), 2u);
  EXPECT_EQ(strings[0].text.shown, "\u2191\u2193\u2192");
  // The caller's own characters are kept unmapped beside the shown ones.
  EXPECT_EQ(strings[0].text.text, std::u16string(up));
  // Only the symbol family is mapped.
  EXPECT_EQ(strings[1].text.shown, "\u00E1");
  EXPECT_EQ(strings[1].text.length, 1);
}

TEST_F(GfxRecording, FailedCallsAreLoggedWithTheirStatus) {
  Pen pen(kWhite, 1);
  EXPECT_EQ(g.drawLine(pen, {NAN, 0}, {1, 1}), Status::invalidArgument);
  // Two points do not make a polygon, so the fill is refused, yet it still leaves a record.
  PointF two[] = {{0, 0}, {1, 1}};
  EXPECT_EQ(g.fillPolygon(SolidBrush(kRed), two), Status::invalidArgument);
  RecordList all = recorder->records();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].status, Status::invalidArgument);
  EXPECT_EQ(all[1].op, RecordOp::fillPolygon);
  EXPECT_EQ(all[1].status, Status::invalidArgument);
  EXPECT_EQ(g.lastStatus(), Status::invalidArgument);
}

TEST_F(GfxRecording, MarksCutTheLogIntoFrames) {
  Pen pen(kWhite, 1);
  recorder->mark("frame 1");
  g.drawLine(pen, {0, 0}, {1, 1});
  g.drawLine(pen, {0, 0}, {1, 1});
  recorder->mark("frame 2");
  g.drawLine(pen, {5, 5}, {6, 6});
  recorder->mark("frame 1");  // a label used again starts a new cut
  g.drawLine(pen, {7, 7}, {8, 8});
  // A cut runs to the end of the log, not to the next mark: the lines from (5, 5) and (7, 7) both
  // count.
  EXPECT_EQ(recorder->since("frame 2").size(), 2u);
  ASSERT_EQ(recorder->since("frame 1").size(), 1u);
  EXPECT_FLOAT_EQ(recorder->since("frame 1")[0].localPoints[0].x, 7);
  EXPECT_EQ(recorder->records().since("frame 2").size(), 2u);
  // An unknown label gives an empty list, not the whole log.
  EXPECT_TRUE(recorder->since("frame 9").empty());
  EXPECT_EQ(recorder->records()[0].mark, "frame 1");
  recorder->clear();
  EXPECT_EQ(recorder->size(), 0u);
}

TEST_F(GfxRecording, StateCallsAreLoggedOnlyWhenVerbose) {
  FontFamily mono(u"Courier");
  Font font(mono, 75);
  RectF box;
  g.measureString(u"A", -1, font, PointF{0, 0}, nullptr, box);
  g.setClip(Region(RectF{0, 0, 10, 10}));
  EXPECT_EQ(recorder->size(), 0u);

  recorder->setVerbose(true);
  g.measureString(u"A", -1, font, PointF{0, 0}, nullptr, box);
  GraphicsState st = g.save();
  g.restore(st);
  RecordList measures = recorder->find(RecordOp::measure);
  // Turning verbose on does not bring back earlier calls: only the second measurement is here.
  ASSERT_EQ(measures.size(), 1u);
  EXPECT_NEAR(measures[0].text.box.width, 70.15, 0.01);
  EXPECT_EQ(recorder->find(RecordOp::save).size(), 1u);
  EXPECT_EQ(recorder->find(RecordOp::restore).size(), 1u);
}

TEST_F(GfxRecording, ClipStateIsRecordedWithItsDeviceBox) {
  surface.setLayoutSize(1000, 1000);
  g.scale(0.5f, 0.5f);
  g.setClip(Region(RectF{100, 200, 300, 100}));
  Pen pen(kWhite, 1);
  g.drawLine(pen, {0, 0}, {1000, 1000});
  const DrawRecord r = recorder->records()[0];
  ASSERT_TRUE(r.clipped);
  EXPECT_EQ(r.clipShapes, 1);
  // The clip was set under the half scale, so (100, 200, 300, 100) becomes 50 to 200 across and
  // 100 to 150 down.
  EXPECT_NEAR(r.clipBox.minX, 50, 1e-6);
  EXPECT_NEAR(r.clipBox.maxY, 150, 1e-6);
  g.resetClip();
  g.drawLine(pen, {0, 0}, {1, 1});
  EXPECT_FALSE(recorder->records()[1].clipped);
}

TEST_F(GfxRecording, WritesOneJsonLinePerRecord) {
  Pen pen(kWhite, 1);
  // The quotes here and the line break in the text below must be escaped for the file to stay one
  // JSON object per line.
  recorder->mark("frame \"1\"");
  g.drawLine(pen, {0, 0}, {1, 1});
  FontFamily mono(u"Courier");
  Font font(mono, 10);
  g.drawString(u"A\nB", -1, font, PointF{0, 0}, nullptr, SolidBrush(kWhite));
  veltra_test::TempFolder folder{"veltra-gfx-"};
  std::string path = (folder / "gfx_records.jsonl").string();
  ASSERT_TRUE(recorder->writeText(path));
  std::ifstream in(path);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  // A raw line break in the text would have made this three lines.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].front(), '{');
  EXPECT_EQ(lines[0].back(), '}');
  EXPECT_NE(lines[0].find("\"op\":\"line\""), std::string::npos);
  EXPECT_NE(lines[0].find("\"mark\":\"frame \\\"1\\\"\""), std::string::npos);
  EXPECT_NE(lines[1].find("\"shown\":\"A\\u000aB\""), std::string::npos);
  EXPECT_FALSE(recorder->writeText("/nonexistent-dir/x.jsonl"));
}

TEST_F(GfxRecording, ConcurrentSurfacesShareOneRecorder) {
  // Each thread has its own surface, graphics and pen; only the recorder is shared.
  auto work = [this](int n) {
    Surface s(50, 50, PixelFormat::rgb565, "s" + std::to_string(n), CanvasMode::record, recorder);
    Graphics gr(s);
    Pen pen(kWhite, 1);
    for (int i = 0; i < 200; ++i) gr.drawLine(pen, {0, 0}, {float(i), 1});
  };
  std::thread a(work, 1), b(work, 2);
  a.join();
  b.join();
  RecordList all = recorder->records();
  ASSERT_EQ(all.size(), 400u);
  // Strictly rising numbers in log order also rule out duplicates.
  for (std::size_t i = 1; i < all.size(); ++i) ASSERT_LT(all[i - 1].seq, all[i].seq);
}

// ---- both back ends ----------------------------------------------------------

struct InkCase {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture anything.
  void (*draw)(Graphics&);
};

TEST_F(GfxRecording, RecordedBoxesContainTheCairoInk) {
  // Static, so that the text case can use it without a capture.
  static FontFamily mono(u"Courier");
  const InkCase cases[] = {
      {"thick line", [](Graphics& gr) { gr.drawLine(Pen(kWhite, 7), {20, 30}, {150, 90}); }},
      {"arrow", [](Graphics& gr) {
         Pen p(kWhite, 5);
         p.setEndCap(LineCap::arrow);
         gr.drawLine(p, {20, 30}, {150, 90});
       }},
      {"rotated rectangle", [](Graphics& gr) {
         gr.translate(100, 100);
         gr.rotate(33);
         gr.drawRectangle(Pen(kWhite, 3), {-40, -20, 80, 40});
       }},
      {"ellipse under scale", [](Graphics& gr) {
         gr.scale(1.5f, 0.7f);
         gr.fillEllipse(SolidBrush(kWhite), {20, 40, 80, 100});
       }},
      {"arc", [](Graphics& gr) { gr.drawArc(Pen(kWhite, 4), {30, 30, 140, 90}, -60, -60); }},
      {"pie", [](Graphics& gr) { gr.fillPie(SolidBrush(kWhite), {30, 30, 140, 140}, 100, 70); }},
      {"text", [](Graphics& gr) {
         Font f(mono, 30);
         StringFormat c;
         c.setAlignment(StringAlignment::center);
         gr.rotate(10);
         gr.drawString(u"Agj|", -1, f, PointF{100, 60}, &c, SolidBrush(kWhite));
       }},
      {"path", [](Graphics& gr) {
         Path p;
         p.addLine({20, 20}, {100, 20});
         // The arc's circle is centred on (100, 60) with radius 40, so 270 degrees is its top,
         // (100, 20), where the line ends.
         p.addArc({60, 20, 80, 80}, 270, -120);
         gr.drawPath(Pen(kWhite, 3), p);
       }},
  };
  for (const InkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh log for each case keeps the record numbers fixed: the clear is record 0 and the
    // drawing record 1.
    auto log = std::make_shared<Recorder>();
    Surface s(200, 200, PixelFormat::rgb24, "both", CanvasMode::both, log);
    Graphics gr(s);
    gr.setSmoothing(Smoothing::antiAlias);
    gr.clear(kBlack);
    c.draw(gr);
    InkBox ink = inkBox(s);
    // Without ink the bounds checks below would prove nothing.
    ASSERT_TRUE(ink.any());
    RecordList drawn = log->records();
    ASSERT_EQ(drawn.size(), 2u);
    const BoundsD& b = drawn[1].deviceBox;
    ASSERT_TRUE(b.valid);
    // The box may be larger than the ink but not smaller, give or take one pixel on each side.
    EXPECT_GE(ink.minX, b.minX - 1);
    EXPECT_GE(ink.minY, b.minY - 1);
    EXPECT_LE(ink.maxX, b.maxX + 1);
    EXPECT_LE(ink.maxY, b.maxY + 1);
  }
}

TEST_F(GfxRecording, BitmapsTakeTheDefaultCanvas) {
  setDefaultCanvas(CanvasMode::record, recorder);
  Bitmap bitmap(30, 20, PixelFormat::rgb565);
  // The default is put back before anything is drawn, yet the bitmap still records: the mode was
  // taken when it was made.
  setDefaultCanvas(CanvasMode::pixels, nullptr);
  Graphics off(bitmap);
  off.fillRectangle(SolidBrush(kRed), {0, 0, 5, 5});
  ASSERT_EQ(recorder->size(), 1u);
  // rfind from position 0 returns 0 only when the name starts with this prefix.
  EXPECT_EQ(recorder->records()[0].surfaceName.rfind("bitmap#", 0), 0u);
  EXPECT_EQ(recorder->records()[0].surfaceFormat, PixelFormat::rgb565);
  Bitmap plain(30, 20, PixelFormat::rgb565);
  Graphics g2(plain);
  g2.fillRectangle(SolidBrush(kRed), {0, 0, 5, 5});
  // Still one record: the second bitmap was made under the pixel default, so its fill shows in its
  // pixels and not in the log.
  EXPECT_EQ(recorder->size(), 1u);
  EXPECT_EQ(plain.surface().pixel(2, 2), kRed);
}

}  // namespace
}  // namespace gfxtest
