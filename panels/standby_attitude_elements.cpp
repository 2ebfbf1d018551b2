/*
 * Builds the element list of the standby attitude indicator, with or without the closing mask.
 * Pitch comes in through the sphere's value callback and shifts the sprite, while bank comes
 * through the turn function of the shared motion record. The day and night spheres both use that
 * record, so they move alike.
 */
#include "panels/standby_attitude_elements.h"

#include <initializer_list>

#include "frame/base/shared_elements.h"
#include "panels/panel_conventions.h"
#include "panels/standby_instruments.h"

namespace standby_attitude {

namespace {

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;

constexpr int kBackground = 5390, kOverlay = 5391, kSphereDay = 5392, kSphereNight = 5393, kMask = 5394,
              kSphereWindow = 5395;
// Centres the 200-pixel window in the 256-pixel gauge, 28 pixels from each edge.
constexpr int kSize = 256, kWindow = 200, kWindowAt = (kSize - kWindow) / 2;
// Together they limit the shift to 45 * 4 = 180 pixels; 10 degrees of pitch move the sphere by 40.
constexpr double kPixelsPerDegree = 4.0, kPitchShown = 45.0;   // the sphere's ladder

using standby_instruments::attitudeBankDegrees;
using standby_instruments::attitudePitchDegrees;

// The host's pitch is positive nose down, which shows more ground: the sphere
// moves up. A right bank turns it anticlockwise.
const platform::gauge::SpriteMotion kSphereMotion{
    .shiftScale = -kPixelsPerDegree,
    .shiftLimit = kPitchShown * kPixelsPerDegree,
    .turn = [](ElementHeader*) { return attitudeBankDegrees(); },
    .turnScale = -1.0,
    .maskResourceId = kSphereWindow,
};

}  // namespace

// Each call appends to the chain for its flag, so a second call with the same flag would add the
// elements twice.
ElementHeader* const* buildElements(bool withMask) {
    using panel::makeElement;
    static panel::ElementChain chains[2];   // built on first use, whichever gauge's header asks first
    panel::ElementChain& chain = chains[withMask ? 1 : 0];
    chain.add(makeElement(ElementKind::StaticImage, kBackground, 0, 0, kSize, kSize, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kOverlay, 0, 0, kSize, kSize, 3, getThreeStateLightingFrame));
    for (bool night : {false, true}) {
        ElementHeader* sphere = chain.add(makeElement(
            ElementKind::Sprite, night ? kSphereNight : kSphereDay, kWindowAt, kWindowAt, kWindow, kWindow, 1,
            night ? panel::lightingCopy<attitudePitchDegrees, true> : panel::lightingCopy<attitudePitchDegrees, false>));
        // The motion is attached through the pointer that add returns, which is checked for null
        // first.
        if (sphere) sphere->sprite = &kSphereMotion;
    }
    // Added last, after both spheres.
    if (withMask) chain.add(makeElement(ElementKind::StaticImage, kMask, 0, 0, kSize, kSize, 1, nullptr));
    return chain.list();
}

// The extern declaration in the header gives this const array external linkage, which lets both
// gauges point to it.
const platform::gauge::MouseRect kMouseRects[] = {
    panel::area(0, 0, kSize, kSize, "Standby Attitude Indicator"), panel::kAreaEnd, panel::kAreaEnd};

}  // namespace standby_attitude
