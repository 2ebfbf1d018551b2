#pragma once
// The system display with the APU, ELEC, HYD, CAB PRESS, BLEED and COND
// pages' readings given by the test, on the recording surface of SdTest.
#include <cmath>
#include <string>

#include "platform/crt/crt_rand.h"
#include "tests/ecam/sd_fixture.h"

namespace sd_test {

class SystemsSd : public TestSd {
public:
    SdApuReadings apuReadings() const override { return apu; }
    SdElecReadings elecReadings() const override { return elec; }
    SdHydReadings hydReadings() const override { return hyd; }
    SdPressReadings pressReadings() const override { return press; }
    SdBleedReadings bleedReadings() const override { return bleed; }
    SdCondReadings condReadings() const override { return cond; }

    SdApuReadings apu;
    SdElecReadings elec;
    SdHydReadings hyd;
    SdPressReadings press;
    SdBleedReadings bleed;
    SdCondReadings cond;
};

class SdSystemsTest : public SdTest {
protected:
    void SetUp() override {
        SdTest::SetUp();
        platform::crt::srand(1);
        auto own = std::make_unique<SystemsSd>();
        sd = own.get();
        display = std::move(own);
        unclearAll(display->engine);
        configure(kLayout);
    }
    // The page shown and laid out, then one frame.
    void show(int page) {
        display->selectPage(page);
        if (frames == 0) powerUp();
        else frame();
    }
    platform::gfx::RecordList lines(int penSlot) const {
        return lastFrame().find(RecordOp::line).withPenTag(penSlot);
    }
    // Whether the last frame drew the line from a to b (either way) in a pen slot.
    bool hasLine(int penSlot, platform::gfx::PointF a, platform::gfx::PointF b) const {
        auto same = [](platform::gfx::PointF p, platform::gfx::PointF q) {
            return std::fabs(p.x - q.x) < 1e-3 && std::fabs(p.y - q.y) < 1e-3;
        };
        for (const auto& r : lines(penSlot)) {
            const auto& p = r.localPoints;
            if ((same(p[0], a) && same(p[1], b)) || (same(p[0], b) && same(p[1], a))) return true;
        }
        return false;
    }
    // The texts of a brush slot, in drawing order.
    platform::gfx::RecordList textsIn(int brushSlot) const { return texts().withBrushTag(brushSlot); }
    std::size_t count(std::u16string_view text) const { return texts().findText(text).size(); }
    // How often a text is drawn in a brush above the permanent data strip.
    std::size_t pageTexts(int brushSlot, std::u16string_view text) const {
        std::size_t n = 0;
        for (const auto& r : textsIn(brushSlot).findText(text)) n += r.text.point.y < 850 ? 1 : 0;
        return n;
    }
    // A line's direction in degrees, clockwise from the x axis.
    static double angleOf(const platform::gfx::DrawRecord& line) {
        const auto& p = line.localPoints;
        return std::atan2(p[1].y - p[0].y, p[1].x - p[0].x) * 180.0 / 3.14159265358979323846;
    }
    // The texts drawn with their anchor at x, top to bottom.
    std::vector<std::u16string> column(float x, int brushSlot) const {
        std::vector<std::pair<float, std::u16string>> found;
        for (const auto& r : textsIn(brushSlot))
            if (std::fabs(r.text.point.x - x) < 1e-3) found.emplace_back(r.text.point.y, r.text.text);
        std::sort(found.begin(), found.end());
        std::vector<std::u16string> out;
        for (auto& f : found) out.push_back(f.second);
        return out;
    }

    SystemsSd* sd = nullptr;
};

inline std::string narrow(std::u16string_view t) { return std::string(t.begin(), t.end()); }

}  // namespace sd_test
