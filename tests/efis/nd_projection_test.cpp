// The ND's projection of one frame lands where the great-circle distance and
// bearing, turned by the picture's angle, put a position: within 1/64 of a
// layout unit anywhere on or about the picture (the old way rounds its angles
// to single precision, which far off the picture moves points by more), on all
// sides, across the antimeridian and near the pole, and at the centre for the
// centre itself or no scale.
#include <gtest/gtest.h>

#include <cmath>

#include "display/marker_shapes.h"
#include "efis/nd_projection.h"

namespace {

using platform::gfx::PointF;

double floorMod(double a, double m) { return a - m * std::floor(a / m); }

// The projection as the display has always worked it out, angle by angle.
PointF reference(const GeoPoint& centre, const GeoPoint& position, double turnRadians, float pixelsPerNm) {
    float d = 0, b = 0;
    greatCircleDistanceBearing(centre, position, &d, &b);
    const double reversed = floorMod(geodesy::kTwoPi - b, geodesy::kTwoPi);
    const double degrees = floorMod(reversed - turnRadians, geodesy::kTwoPi) * geodesy::kRadToDeg;
    return rotatePointAbout({0, -d * pixelsPerNm}, {0, 0}, static_cast<float>(degrees));
}

TEST(NdProjection, MatchesTheGreatCircleBearingTurnedByTheHeading) {
    struct Case {
        GeoPoint centre;
        double turnDegrees;
        float pixelsPerNm;
    };
    const Case cases[] = {{{50.03, 8.57}, 0, 7.5f},     {{50.03, 8.57}, 37.5, 7.5f},  {{50.03, 8.57}, 271, 30.0f},
                          {{-33.9, 151.2}, 180, 1.5f},  {{0.0, 179.9}, 90, 7.5f},     {{89.5, 10.0}, 12, 3.0f},
                          {{51.47, -0.45}, -15, 15.0f}, {{12.0, -179.95}, 300, 60.0f}};
    for (const Case& c : cases) {
        NdProjection p;
        const double turn = c.turnDegrees * geodesy::kDegToRad;
        p.set(c.centre, turn, c.pixelsPerNm);
        // Positions all round the centre, from a tenth of a mile to a few hundred.
        for (double miles : {0.1, 3.0, 40.0, 160.0, 270.0, 640.0})
            for (int k = 0; k < 16; ++k) {
                const GeoPoint at = greatCircleDestination(c.centre, miles, geodesy::kTwoPi * k / 16 + 0.1);
                SCOPED_TRACE(testing::Message() << c.centre.latitude << "," << c.centre.longitude << " turn "
                                                << c.turnDegrees << " " << miles << " NM, ray " << k);
                const PointF got = p.at(at), want = reference(c.centre, at, turn, c.pixelsPerNm);
                if (std::hypot(want.x, want.y) > 2048) continue;
                EXPECT_NEAR(got.x, want.x, 1.0 / 64);
                EXPECT_NEAR(got.y, want.y, 1.0 / 64);
            }
    }
}

TEST(NdProjection, CentreAndNoScaleFallOnTheCentre) {
    NdProjection p;
    const GeoPoint centre{50.03, 8.57}, away{50.5, 9.0};
    p.set(centre, 0.3, 7.5f);
    EXPECT_EQ(p.at(centre).x, 0.0f);
    EXPECT_EQ(p.at(centre).y, 0.0f);
    EXPECT_NE(p.at(away).y, 0.0f);
    for (float scale : {0.0f, -2.0f, NAN}) {
        p.set(centre, 0.3, scale);
        EXPECT_EQ(p.at(away).x, 0.0f);
        EXPECT_EQ(p.at(away).y, 0.0f);
    }
}

}  // namespace
