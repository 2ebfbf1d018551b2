/*
 * Turns the record of the page shown into text on the glass, and keeps the screen's layout,
 * brightness and power state. A draw goes through in a fixed order: entering a newly chosen page,
 * that page's own draw, the painting of its record, then the scratchpad line. Each record holds a
 * left and a right field for every row, the right ones offset by the row count, and page code
 * changes the screen mainly by writing to it. Colours, fonts and arrow characters come from the
 * layout text and are replaced together under the scene lock. Outside MCDU hardware, when present,
 * gets the screen through a separate stream.
 */
#include "mcdu/mcdu_display.h"

#include <algorithm>
#include <cmath>


#include "display/display_key_reader.h"
#include "display/display_sim_readings.h"
#include "display/layout_keywords.h"
#include "fm/fmgc.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "hardware/ehid_client.h"
#include "hardware/hardware_presence.h"
#include "platform/gauge/panel_services.h"
#include "systems/switch_toggle_sync.h"

namespace gfx = platform::gfx;

namespace {

constexpr std::int32_t kMcduHardwareWindow = 9992;
constexpr float kMaxBrightness = 1.8f;
constexpr float kArrowShift = 65.0f;       // a prompt's text beside its arrow
constexpr float kLabelLeftX = 50.0f;
constexpr float kLabelRightX = 950.0f;
// The second part of a composite field starts at this share of the first part's measured width: a
// part 200 wide puts its neighbour 180 along.
constexpr float kCompositeStep = 0.9f;
constexpr char16_t kMoreSubPagesChar = 224;   // the symbol font's right arrow
constexpr char16_t kBracketText[] = u"[          ]";

// The low byte is red and the high byte blue, so yellow, red with green, is 0x00FFFF and not
// 0xFFFF00.
constexpr SlotColorRef kWhite = 0xFFFFFF, kBlack = 0x000000, kGreen = 0x00FF00, kYellow = 0x00FFFF,
                       kGrey = 0x646464, kMagenta = 0xFF00FF;

struct ColourKey {
    const char* key;
    PenSlotKind kind;
    SlotColorRef colour;
};
// Read by index, so the rows must stay in the order of the McduColour slots; a swapped pair would
// give two slots each other's key and default.
constexpr ColourKey kColourKeys[kMcduColourCount] = {
    {"ForegroundColor", kSlotPenAndBrush, kWhite}, {"BackgroundColor", kSlotBrush, kBlack},
    {"MainFontColor", kSlotBrush, kWhite},         {"SmallFontColor", kSlotPenAndBrush, kWhite},
    {"DataFontColor", kSlotBrush, kWhite},         {"TitleFontColor", kSlotBrush, kWhite},
    {"ScratchpadFontColor", kSlotBrush, kWhite},   {"BoxColor", kSlotBrush, kWhite},
    {"GreenColor", kSlotBrush, kGreen},            {"YellowColor", kSlotBrush, kYellow},
    {"GreyColor", kSlotBrush, kGrey},              {"MagentaColor", kSlotBrush, kMagenta},
};

// Several fonts name the same style key, so one MainFontStyle entry sets the style of the main,
// small, title and scratchpad fonts together. The rows follow the McduFont order.
struct FontKey {
    const char* family;
    const char* defaultFamily;
    const char* size;
    const char* style;
};
// A size of 0 follows the main font.
constexpr FontKey kFontKeys[kMcduFontCount] = {
    {"MainFont", "Courier", "MainFontSize", "MainFontStyle"},
    {"SmallFont", "Courier", "SmallFontSize", "MainFontStyle"},
    {"DataFont", "Courier", "DataFontSize", "DataFontStyle"},
    {"TitleFont", "Courier", "TitleFontSize", "MainFontStyle"},
    {"ScratchpadFont", "Courier", "ScratchpadFontSize", "MainFontStyle"},
    {"BoxFont", "Arial", "BoxFontSize", "BoxFontStyle"},
    {"SymbolFont", "Wingdings", "SymbolFontSize", "SymbolFontStyle"},
    {"ArrowFont", "Arial", "ArrowFontSize", "ArrowFontStyle"},
};
constexpr int kDefaultFontSize = 75;

char16_t readCharacter(const DisplayKeyReader& keys, const char* key, char16_t fallback) {
    const int value = keys.readInt(key, fallback);
    // A code point outside the 16-bit plane (or none) keeps the built-in character.
    return value > 0 && value <= 0xFFFF ? static_cast<char16_t>(value) : fallback;
}

}  // namespace

// The slots must be allocated before they are filled, and the layout is loaded once with an empty
// text so that the key tables' defaults give usable pens and fonts from the start.
McduDisplay::McduDisplay() {
    allocateSlots(kMcduColourCount, kMcduFontCount);
    setSectionName("FMC");
    for (int i = 0; i < kMcduColourCount; ++i) penSlotAt(i).color = kOpaqueBlack;
    for (int i = 0; i < kMcduFontCount; ++i) {
        FontSlot& slot = fontSlotAt(i);
        slot.setFamily(std::u16string(kFontKeys[i].defaultFamily,
                                      kFontKeys[i].defaultFamily + std::char_traits<char>::length(kFontKeys[i].defaultFamily)));
        slot.size = kDefaultFontSize;
    }
    // The built-in layout until the data file's "FMC" section is read.
    loadDisplayConfig({});
    clrPressTime_ = 0.0;
    currentPage_ = kPageMcduMenu;
    initMcduPages();
    clearScreen_ = 0;
}

// Rendering stops first, because a draw still running would use the page records and the stream
// while they are being destroyed. The shutdown goes out while the stream member still exists.
McduDisplay::~McduDisplay() {
    stopRenderThread();
    sendScreenShutdown();
    // Neither a key packet nor the hardware timer may reach a deleted display.
    EhidClient* ehid = sharedData().getPointer<EhidClient>(kSlotEhidClient);
    // Only this display's own registration is withdrawn; if another display has registered since,
    // its pointer stays.
    if (ehid && ehid->getMcduDisplay() == this) ehid->setMcduDisplay(nullptr);
}

void McduDisplay::clearBackground() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    g->clear(penSlot(kMcduBackground).color);
}

void McduDisplay::update() {
    DisplayBase::update();
    if (isMcduHardwarePresent()) {
        // Registered again at each update while the hardware is present, so a client or a device
        // that turns up later is still connected.
        if (EhidClient* ehid = sharedData().getPointer<EhidClient>(kSlotEhidClient)) ehid->setMcduDisplay(this);
    }
    SharedData& block = sharedData();
    // The slot is set to 1.0 once, at the first update; from then on it is the input, and writing
    // it again would undo the rocker's setting.
    if (!sharedBrightnessSet_) {
        block.setFloat(kSlotMcduBrightness, 1.0f);
        sharedBrightnessSet_ = true;
    }
    // The gauge's rocker keeps the slot within 0..1.8; a value from elsewhere is held there before the pens.
    float wanted = block.getFloat(kSlotMcduBrightness);
    // This has to come before the clamp: a NaN passes through std::clamp unchanged and compares
    // unequal to everything, so the pens would be rebuilt at each update.
    if (!std::isfinite(wanted)) wanted = 1.0f;
    wanted = std::clamp(wanted, 0.0f, kMaxBrightness);
    if (brightness() != wanted) {
        setBrightness(wanted);
        applyBrightness();
    }
}

void McduDisplay::draw(bool clearFirst) {
    const double now = displaySimulationTime();
    // One draw per simulation time: a second call in the same frame, or any call while the time
    // stands still, leaves the picture as it is. A page change made meanwhile shows once the time
    // moves.
    if (now == lastDrawTime_) return;
    lastDrawTime_ = now;
    ++drawCount_;
    refreshPhaseFlags();
    if (clearFirst) clearBackground();
    // The page is compared with the one last drawn, so its entry work runs at the change and not
    // at each frame. The initial -1 matches no page, which makes the first draw enter one too.
    if (currentPage_ != lastDrawnPage_) {
        if (isMcduHardwarePresent()) screenStream_.clearScreen();
        enterPage(currentPage_);
    } else if (clearScreen_ && isMcduHardwarePresent()) {
        screenStream_.clearScreen();
        clearScreen_ = 0;
    }
    // The page's own draw runs before the record is painted, so what it writes there appears in
    // the same frame.
    runPageDraw(currentPage_);
    drawPage();
    drawScratchpadLine();
    lastDrawnPage_ = currentPage_;
    screenStream_.reset();
    if (platform::gauge::isPanelWindowVisible(kMcduHardwareWindow)) platform::gauge::closePanelWindow(kMcduHardwareWindow);
}

void McduDisplay::loadDisplayConfig(std::string_view profileText) {
    // Held until the method returns, so that pens, fonts, characters and row positions change as
    // one step for whoever else takes this lock.
    SceneLock lock = sceneLock();
    DisplayBase::loadDisplayConfig(profileText);
    DisplayKeyReader keys(profileText, sectionName());
    for (int i = 0; i < kMcduColourCount; ++i) {
        PenSlot& slot = penSlotAt(i);
        slot.kind = kColourKeys[i].kind;
        slot.baseColor = keys.readColor(kColourKeys[i].key, kColourKeys[i].colour);
        slot.width = i == kMcduForeground ? static_cast<float>(keys.readDouble("ForegroundThickness", 1.0)) : 1.0f;
    }
    refreshPens();
    // Read ahead of the loop because the box, symbol and arrow fonts fall back to it. With only
    // MainFontSize=60 given, those three become 60 while the small, data, title and scratchpad
    // fonts stay at 75.
    const int mainSize = keys.readInt(kFontKeys[kMcduMainFont].size, kDefaultFontSize);
    for (int i = 0; i < kMcduFontCount; ++i) {
        FontSlot& slot = fontSlotAt(i);
        const std::string family = keys.value(kFontKeys[i].family).value_or(kFontKeys[i].defaultFamily);
        slot.setFamily(std::u16string(family.begin(), family.end()));
        const int fallback = i >= kMcduBoxFont ? mainSize : kDefaultFontSize;
        slot.size = i == kMcduMainFont ? mainSize : keys.readInt(kFontKeys[i].size, fallback);
        slot.style = keys.readEnum(kFontKeys[i].style, kFontStyleNames, 0);
    }
    createFonts();
    mandatoryChar_ = readCharacter(keys, "MandatoryChar", 9633);
    arrowLeftChar_ = readCharacter(keys, "ArrowLeftChar", 8592);
    arrowRightChar_ = readCharacter(keys, "ArrowRightChar", 8594);
    arrowUpChar_ = readCharacter(keys, "ArrowUpChar", 8593);
    arrowDownChar_ = readCharacter(keys, "ArrowDownChar", 8595);
    recomputeRowPositions();
}

void McduDisplay::stepPowerFade() {
    DisplayBase::stepPowerFade();
    // A screen that is still fading counts as powered; the entries go only when the state has
    // reached off.
    if (powerState() != DisplayPowerState::off) {
        hadPower_ = true;
        return;
    }
    // Without power every entry is lost; A/C STATUS shows when power returns.
    // Before the first power-up there is nothing entered to lose, and the state
    // restored on the first frame must survive the generators coming on line.
    Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    if (fmgc && hadPower_) fmgc->resetFlightData(1);
    // Runs at each call while the screen is off, also before the first power-up, so a page chosen
    // without power does not last.
    resetPagesToStatus();
}

bool McduDisplay::isPowered() {
    const SwitchToggleSync* sync = sharedData().getPointer<SwitchToggleSync>(kSlotSwitchToggleSync);
    // Without the switch object the screen counts as unpowered.
    return sync && sync->isAcPowerAvailable();
}

void McduDisplay::onResize() {
    gfx::Graphics* g = graphics();
    if (g && sizeX() > 0 && sizeY() > 0) {
        // Scaling multiplies onto the transform already there, so without the reset each resize
        // would add to the one before. Drawing stays in layout units: a layout 1000 wide on an
        // image 500 wide gets a factor of 0.5.
        g->resetTransform();
        g->scale(imageWidth() / sizeX(), imageHeight() / sizeY());
    }
    createFonts();
    recomputeRowPositions();
}

void McduDisplay::applyBrightness() {
    publishBrightness(&sharedData(), kSlotMcduBrightness);
    refreshPens();
}

// Must run again whenever the main font size or the row bases change. With a main size of 75 and
// rows 150 apart, data text starts 26.25 below its row base and the label 60 above it. The spacing
// of the first two rows serves for all.
void McduDisplay::recomputeRowPositions() {
    const float mainSize = static_cast<float>(fontSlot(kMcduMainFont).size);
    for (int k = 0; k < kMcduRowCount; ++k) {
        dataY_[k] = rowBase_[k] + 0.35f * mainSize;
        labelY_[k] = rowBase_[k] - 0.4f * (rowBase_[1] - rowBase_[0]);
    }
}

// At most one flag is set. Without an FMGC the phase counts as 0 and sets the first flag; a phase
// above 6 sets none.
void McduDisplay::refreshPhaseFlags() {
    const Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    const int phase = fmgc ? fmgc->getFmsFlightPhase() : 0;
    phaseFlags_[0] = phase < 3;
    phaseFlags_[1] = phase == 3;
    phaseFlags_[2] = phase == 4;
    phaseFlags_[3] = phase == 5;
    phaseFlags_[4] = phase == 6;
}

void McduDisplay::setCurrentPage(int page) {
    // An id out of range is ignored and the present page stays. Nothing is entered or painted
    // here; the next draw notices the change.
    if (page > kPageNone && page < kMcduPageCount) currentPage_ = page;
}

// Text drawing -------------------------------------------------------------

void McduDisplay::drawText(std::u16string_view text, int fontSlot, int colourSlot, float x, float y,
                           gfx::StringAlignment alignment) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(fontSlot);
    gfx::Brush* b = brush(colourSlot);
    gfx::StringFormat* format = stringFormat();
    if (!g || !f || !b || !format || text.empty()) return;
    // The format object is shared by the drawing methods and keeps what the last caller set, so
    // both alignments are set before each string.
    format->setAlignment(alignment);
    format->setLineAlignment(gfx::StringAlignment::near);
    g->drawString(text.data(), static_cast<int>(text.size()), *f, gfx::PointF{x, y}, format, *b);
}

float McduDisplay::measureWidth(std::u16string_view text, int fontSlot) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(fontSlot);
    if (!g || !f || text.empty()) return 0.0f;
    // A format of its own, so measuring between two draws leaves the shared one's alignment alone.
    gfx::StringFormat nearFormat;
    gfx::RectF box;
    g->measureString(text.data(), static_cast<int>(text.size()), *f, gfx::PointF{0, 0}, &nearFormat, box);
    return box.width;
}

// Paints one field from the record. The order of the tests matters: a composite field is already
// painted, a mandatory one not yet entered shows its boxes, and only then do colour, brackets and
// arrows count.
void McduDisplay::drawField(int i, float x, float y) {
    if (i < 0 || i >= kMcduFieldCount) return;
    McduPage& p = current();
    if (p.composite[i]) return;
    const auto alignment = i < kMcduRowCount ? gfx::StringAlignment::near : gfx::StringAlignment::far;
    std::u16string_view text = wideFieldView(p.data[i]);
    if (p.mandatory[i] && !p.entered[i]) {
        char16_t boxed[kMcduTextCapacity];
        std::size_t n = 0;
        // Only X becomes a box and other characters stay, so "XXX/XX" shows three boxes, the slash
        // and two boxes. The record keeps its X characters.
        for (; n < text.size() && n + 1 < kMcduTextCapacity; ++n) boxed[n] = text[n] == u'X' ? mandatoryChar_ : text[n];
        drawText(std::u16string_view(boxed, n), kMcduBoxFont, kMcduBoxColour, x, y, alignment);
        return;
    }
    int fontSlot = p.small[i] ? kMcduSmallFont : kMcduDataFont;
    int colour = p.dataColour[i];
    // A colour out of range, such as the -1 left by clearPageFields, means automatic: a text
    // starting with < or ending with > takes the main font and its colour, any other the data
    // colour. A valid colour also keeps the small or data font.
    if (colour < 0 || colour >= kMcduColourCount) {
        const bool prompt = !text.empty() && (text.front() == u'<' || text.back() == u'>');
        fontSlot = prompt ? kMcduMainFont : fontSlot;
        colour = prompt ? kMcduMainFontColour : kMcduDataFontColour;
    }
    // Replaced after the colour is settled, so the stored text still decides whether the field is
    // drawn as a prompt.
    if (p.bracket[i] && !p.entered[i]) text = kBracketText;
    // A ~ at either end stands for an arrow from the symbol font. "~ERASE" at x 0 puts the arrow
    // at 0 and ERASE at 65; on the right edge at 1000 the words end at 935.
    if (!text.empty() && text.front() == u'~') {
        const char16_t arrow[1] = {arrowLeftChar_};
        drawText(std::u16string_view(arrow, 1), kMcduSymbolFont, colour, x, y, alignment);
        drawText(text.substr(1), fontSlot, colour, x + kArrowShift, y, alignment);
    } else if (!text.empty() && text.back() == u'~') {
        const char16_t arrow[1] = {arrowRightChar_};
        drawText(text.substr(0, text.size() - 1), fontSlot, colour, x - kArrowShift, y, alignment);
        drawText(std::u16string_view(arrow, 1), kMcduSymbolFont, colour, x, y, alignment);
    } else {
        drawText(text, fontSlot, colour, x, y, alignment);
    }
}

// Shows two parts in different styles on one line. Parts of mixed style are painted at once, so a
// page must call this at each draw and before drawPage; parts of one style are only stored in the
// record for drawField to paint.
void McduDisplay::drawCompositeField(int i, bool rightAligned, std::u16string_view textA, bool smallA, bool boxA,
                                     std::u16string_view textB, bool smallB, bool boxB) {
    if (i < 0 || i >= kMcduFieldCount) return;
    streamCompositeField(i, rightAligned, textA, smallA, boxA, textB, smallB, boxB);
    McduPage& p = current();
    const bool plain = !smallA && !boxA && !smallB && !boxB;
    // Two plain or two small parts need a single style, so they are joined into an ordinary field.
    // Two boxed parts that are not small do not count as plain and are painted below.
    if (plain || (smallA && smallB)) {
        char16_t joined[kMcduTextCapacity];
        std::size_t n = 0;
        // One place is kept free for the terminator; characters beyond the capacity are dropped.
        for (char16_t c : textA) if (n + 1 < kMcduTextCapacity) joined[n++] = c;
        for (char16_t c : textB) if (n + 1 < kMcduTextCapacity) joined[n++] = c;
        copyWideField(p.data[i], std::u16string_view(joined, n));
        p.small[i] = plain ? 0 : 1;
        p.composite[i] = 0;
        return;
    }
    // Makes drawField skip this field, which would otherwise paint the record's older text over
    // the two parts.
    p.composite[i] = 1;
    const int row = i < kMcduRowCount ? i : i - kMcduRowCount;
    const int colour = p.dataColour[i] >= 0 && p.dataColour[i] < kMcduColourCount ? p.dataColour[i] : kMcduDataFontColour;
    // Small wins over box: a part with both flags gets the small font and the field's own colour.
    auto style = [&](bool small, bool box, int* fontSlot, int* colourSlot) {
        *fontSlot = small ? kMcduSmallFont : box ? kMcduBoxFont : kMcduMainFont;
        *colourSlot = !small && box ? kMcduBoxColour : colour;
    };
    int fontA = 0, colourA = 0, fontB = 0, colourB = 0;
    style(smallA, boxA, &fontA, &colourA);
    style(smallB, boxB, &fontB, &colourB);
    const float y = dataY_[row];
    if (!rightAligned) {
        drawText(textA, fontA, colourA, 0.0f, y, gfx::StringAlignment::near);
        drawText(textB, fontB, colourB, kCompositeStep * measureWidth(textA, fontA), y, gfx::StringAlignment::near);
    } else {
        // The right part goes against the edge and the left part ends where it begins. With a
        // right part 200 wide on a layout of 1000, the left part ends at 820, or at 800 when the
        // right one is boxed and needs its full width.
        const float widthB = measureWidth(textB, fontB);
        const float f = boxB && !smallB ? 1.0f : kCompositeStep;
        drawText(textB, fontB, colourB, sizeX(), y, gfx::StringAlignment::far);
        drawText(textA, fontA, colourA, sizeX() - f * widthB, y, gfx::StringAlignment::far);
    }
}

void McduDisplay::drawPage() {
    McduPage& p = current();
    drawText(wideFieldView(p.title), kMcduTitleFont, kMcduTitleFontColour, sizeX() / 2.0f, titleY_,
             gfx::StringAlignment::center);
    if (p.subPageCount >= 2) {
        const char16_t more[1] = {kMoreSubPagesChar};
        drawText(std::u16string_view(more, 1), kMcduSymbolFont, kMcduForeground, sizeX(), titleY_,
                 gfx::StringAlignment::far);
    }
    for (int i = 0; i < kMcduFieldCount; ++i) {
        const int row = i < kMcduRowCount ? i : i - kMcduRowCount;
        drawField(i, i < kMcduRowCount ? 0.0f : sizeX(), dataY_[row]);
    }
    const char16_t arrows[2] = {arrowUpChar_, arrowDownChar_};
    for (int i = 0; i < kMcduFieldCount; ++i) {
        const int row = i < kMcduRowCount ? i : i - kMcduRowCount;
        // Slot 0 also falls back to the small font's colour here, while a data colour of 0 is used
        // as given.
        const int colour = p.labelColour[i] > 0 && p.labelColour[i] < kMcduColourCount ? p.labelColour[i]
                                                                                        : kMcduSmallFontColour;
        const std::u16string_view label = wideFieldView(p.labels[i]);
        const float y = labelY_[row];
        const float width = measureWidth(label, kMcduSmallFont);
        if (i < kMcduRowCount) {
            if (p.labelCentred[i]) {
                drawText(label, kMcduSmallFont, colour, sizeX() / 2.0f, y, gfx::StringAlignment::center);
            } else {
                drawText(label, kMcduSmallFont, colour, kLabelLeftX, y, gfx::StringAlignment::near);
            }
            if (p.labelArrows[i]) {
                drawText(std::u16string_view(arrows, 2), kMcduArrowFont, kMcduSmallFontColour, kLabelLeftX + width,
                         y - 5.0f, gfx::StringAlignment::near);
            }
        } else {
            drawText(label, kMcduSmallFont, colour, kLabelRightX, y, gfx::StringAlignment::far);
            if (p.labelArrows[i]) {
                drawText(std::u16string_view(arrows, 2), kMcduArrowFont, kMcduSmallFontColour, kLabelRightX - width,
                         y - 5.0f, gfx::StringAlignment::far);
            }
        }
    }
    // Bit 1 shows the up arrow and bit 2 the down arrow. A blank stands in for the missing one, so
    // two characters are drawn whenever either bit is set.
    const char16_t scroll[2] = {p.scrollFlags & 1 ? arrowUpChar_ : u' ', p.scrollFlags & 2 ? arrowDownChar_ : u' '};
    gfx::StringFormat* format = stringFormat();
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(kMcduArrowFont);
    gfx::Brush* b = brush(kMcduSmallFontColour);
    if (g && f && b && format && (p.scrollFlags & 3)) {
        format->setAlignment(gfx::StringAlignment::far);
        format->setLineAlignment(gfx::StringAlignment::far);
        g->drawString(scroll, 2, *f, gfx::PointF{sizeX(), scratchpadY_}, format, *b);
    }
    // Sent after the page's own draw has filled the record, so the hardware gets this frame's
    // texts.
    sendMcduScreen();
}

// One line shared by four texts, the first that is not empty winning: the page's message, the
// general message, CLR, then the typed entry. A hidden entry is kept and shows again once those
// above it are gone.
void McduDisplay::drawScratchpadLine() {
    const McduPage& p = current();
    std::u16string_view text = wideFieldView(p.pageMessage);
    if (text.empty()) text = message();
    if (text.empty() && clrShown_) text = u"CLR";
    if (text.empty()) text = scratchpad();
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(kMcduScratchpadFont);
    gfx::Brush* b = brush(kMcduScratchpadColour);
    gfx::StringFormat* format = stringFormat();
    if (!g || !f || !b || !format || text.empty()) return;
    format->setAlignment(gfx::StringAlignment::near);
    format->setLineAlignment(gfx::StringAlignment::far);
    g->drawString(text.data(), static_cast<int>(text.size()), *f, gfx::PointF{0.0f, scratchpadY_}, format, *b);
}

// Page helpers -------------------------------------------------------------

void McduDisplay::clearPageFields(int rowCount) {
    // Clears both sides of the first rows. The title and the mandatory, small, centred and
    // label-arrow marks stay, so a page that changes those must set them itself. The scroll flags
    // go even with a row count of 0.
    McduPage& p = current();
    const int rows = std::clamp(rowCount, 0, kMcduRowCount);
    for (int r = 0; r < rows; ++r) {
        for (int i : {r, r + kMcduRowCount}) {
            p.labels[i][0] = 0;
            p.data[i][0] = 0;
            p.dataColour[i] = -1;
            p.labelColour[i] = -1;
            p.entered[i] = 0;
            p.composite[i] = 0;
            p.handlers[i] = nullptr;
            p.bracket[i] = 0;
        }
    }
    p.scrollFlags = 0;
}

// Takes over fields 5 and 11 of the page shown, texts and key handlers together, so a page must
// call it after its own filling of those fields.
void McduDisplay::showEraseInsertPrompts() {
    McduPage& p = current();
    copyWideField(p.data[5], u"~ERASE");
    p.dataColour[5] = kMcduBoxColour;
    p.handlers[5] = &McduDisplay::eraseTemporaryPlan;
    p.labels[11][0] = 0;
    copyWideField(p.data[11], u"INSERT*");
    p.dataColour[11] = kMcduBoxColour;
    p.handlers[11] = &McduDisplay::insertTemporaryPlan;
}

FlightPlanLeg McduDisplay::takeDiscontinuityLeg() {
    // Each discontinuity gets a new Uid, so two of them in one plan can be told apart although the
    // rest of the leg is the same.
    discontinuity_.Uid = nextLegSequence();
    return discontinuity_;
}

// Matches single kinds and not a mask: 1 and 2 both give a VOR, but a combination such as 5 gives
// the unknown kind.
int McduDisplay::legKindOfNavItem(int kind) {
    switch (kind) {
    case 1:
    case 2: return kLegVor;
    case 4: return kLegNdb;
    case 16: return kLegIntersection;
    default: return kLegUnknown;
    }
}

// The field number is unused; it is there so that the method fits the line-select handlers.
void McduDisplay::saveFmgc(int) {
    // A save that failed never shows as done (the failure is in the trace). It
    // fails at once, rather than hold the frame, while another simulator holds
    // the folder, and is tried again a little later.
    fmgcSavePending_ = !SettingsStore::saveCockpitState(1);
    showMessage(fmgcSavePending_ ? u"FMGC NOT SAVED" : u"FMGC SAVED");
    fmgcSaveRetryAt_ = std::chrono::steady_clock::now() + kFmgcSaveRetry;
}

void McduDisplay::retryFmgcSave() {
    if (!fmgcSavePending_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now < fmgcSaveRetryAt_) return;
    // Moved on before the attempt, so a save that keeps failing is tried once per interval and not
    // at each call.
    fmgcSaveRetryAt_ = now + kFmgcSaveRetry;
    if (!SettingsStore::saveCockpitState(1)) return;
    fmgcSavePending_ = false;
    // The failure text is replaced only while it still shows; a line since cleared or given
    // another message is left alone.
    if (message() == u"FMGC NOT SAVED") showMessage(u"FMGC SAVED");
}

// Text past the limit is cut off, and an empty text clears the message so that the scratchpad
// shows again.
void McduDisplay::showMessage(std::u16string_view text) { copyWideField(message_, text.substr(0, kScratchpadLimit)); }
