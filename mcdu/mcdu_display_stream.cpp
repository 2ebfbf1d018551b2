// The MCDU screen mirrored on outside MCDU hardware: each draw encodes the
// page into the screen stream and sends it when it changed, the scratchpad
// line separately, and display power and panel lighting on a change.
#include <algorithm>
#include <string>

#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "hardware/ehid_client.h"
#include "hardware/hardware_presence.h"
#include "mcdu/mcdu_display.h"
#include "systems/switch_toggle_sync.h"

namespace {

// The scratchpad text takes columns 0 to 21 of its row; sendMcduScreen puts the scroll arrows in
// columns 22 and 23 beside it, so widening this would overwrite them.
constexpr std::size_t kScratchpadColumns = 22;
constexpr char16_t kDegreeSign = 0x00B0;

// What the hardware was last sent, for the whole module load.
struct LastSent {
    std::string pageImage;
    std::string scratchpad;
    bool power = false;
    bool lighting = false;
};
LastSent lastSent;
// Runs during static initialisation. The && makes the hooks depend on the reset registration
// returning true, and the comma operator turns the setter call into a true value. After a reset
// the empty strings differ from any real page or line, so the next draw sends both in full.
const bool registered = registerModuleLoadReset([] { lastSent = LastSent{}; }) &&
                        (setEhidMcduHooks({[](McduDisplay* d) { d->draw(true); },
                                           [](McduDisplay* d, int code) { d->handleMcduKey(code); }}),
                         true);

// Looked up on every call rather than cached, and may be null; sendText and sendValue then send
// nothing.
EhidClient* client() { return sharedData().getPointer<EhidClient>(kSlotEhidClient); }

void sendText(std::string_view bytes) {
    if (EhidClient* c = client()) c->sendPacket(EhidPacket(kEhidTextMessage, ehid_code::kMcduScreen, bytes.data(), bytes.size()));
}
void sendValue(std::uint32_t code, std::uint32_t value) {
    if (EhidClient* c = client()) c->sendPacket(EhidPacket(kEhidValueMessage, code, value));
}

// Texts go out as single bytes, the low byte of each character.
std::string bytesOf(std::u16string_view text, char16_t mandatory = 0) {
    // Exactly one byte goes out per character, so an index into the text is valid in the result
    // too. streamText and hardwareText rely on this to patch single characters. A mandatory of 0
    // turns the '#' substitution off.
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) out.push_back(mandatory && c == mandatory ? '#' : static_cast<char>(c & 0xFF));
    return out;
}

// Fields below kMcduRowCount are the left column, the rest the right, and both share rows: field 0
// and field kMcduRowCount land on row 2, the next pair on row 4. Labels sit one row above, so the
// first is on row 1 and row 0 stays free for the title.
int fieldRow(int field) { return field < kMcduRowCount ? 2 * field + 2 : 2 * (field - kMcduRowCount) + 2; }
int labelRow(int field) { return fieldRow(field) - 1; }
int length(std::string_view s) { return static_cast<int>(s.size()); }

// The hardware's spelling of a field text: arrows of prompts, the blank beside
// '<' and '>' dropped, dashed placeholders and bracket boxes condensed.
std::string hardwareText(std::u16string_view text) {
    // The tests run in order and the first match decides, so a '~' at either end wins over '<',
    // '>', dashes and brackets.
    if (!text.empty() && text.front() == u'~') return "a" + bytesOf(text.substr(1));
    if (!text.empty() && text.back() == u'~') return bytesOf(text.substr(0, text.size() - 1)) + "b";
    // Two characters are cut and one put back: "< INDEX" becomes "<INDEX". The size test keeps a
    // lone "<" from running past the end.
    if (!text.empty() && text.front() == u'<') return "<" + bytesOf(text.size() > 2 ? text.substr(2) : u"");
    if (!text.empty() && text.back() == u'>') return bytesOf(text.size() >= 2 ? text.substr(0, text.size() - 2) : u"") + ">";
    if (text.find(u"- -") != std::u16string_view::npos) {
        std::string out;
        // The last character is left out whatever it is, then all blanks: "- - - " gives "---".
        // The match above guarantees at least three characters, so size() - 1 can't wrap.
        for (char16_t c : text.substr(0, text.size() - 1)) {
            if (c != u' ') out.push_back(static_cast<char>(c & 0xFF));
        }
        return out;
    }
    if (text.find(u'[') != std::u16string_view::npos) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            if (c == u'[') {
                // Whatever stands between the brackets shrinks to one blank: the skip stops just
                // before ']', which the next pass copies, so "[   ]" becomes "[ ]". Without a
                // closing bracket it stops at the end of the text.
                out += "[ ";
                while (i + 1 < text.size() && text[i + 1] != u']') ++i;
            } else if (c == kDegreeSign) {
                out.push_back('\'');
            } else if (c != u' ') {
                out.push_back(static_cast<char>(c & 0xFF));
            }
        }
        return out;
    }
    std::string out = bytesOf(text);
    if (const std::size_t at = text.find(kDegreeSign); at != std::u16string_view::npos) out[at] = '\'';
    return out;
}

}  // namespace

// Several slots share one hardware colour. An unlisted slot leaves the stream's current colour in
// force, so the previous write's colour carries over.
void McduDisplay::streamColour(int slot) {
    McduScreenStream& s = screenStream_;
    switch (slot) {
        case kMcduMainFontColour:
        case kMcduSmallFontColour:
        case kMcduGrey: s.setWhite(); break;
        case kMcduDataFontColour: s.setCyan(); break;
        case kMcduBoxColour: s.setBoxColour(); break;
        case kMcduGreen: s.setGreen(); break;
        case kMcduYellow: s.setYellow(); break;
        case kMcduMagenta: s.setMagenta(); break;
        default: break;
    }
}

void McduDisplay::streamText(int column, int row, std::u16string_view text, bool small, int colourSlot) {
    if (!isMcduHardwarePresent()) return;
    McduScreenStream& s = screenStream_;
    small ? s.smallText() : s.largeText();
    streamColour(colourSlot);
    std::string bytes = bytesOf(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The tests read the original wide text, not the bytes, because the low byte alone could
        // be mistaken for another character.
        if (text[i] == kOverflyMark) bytes[i] = '@';
        if (text[i] == kDegreeSign) bytes[i] = '\'';   // the hardware's degree sign
    }
    s.writeAt(column, row, bytes);
}

void McduDisplay::streamField(int i) {
    if (i < 0 || i >= kMcduFieldCount) return;
    const McduPage& p = current();
    // Composite fields have two halves in different sizes, which streamCompositeField writes; a
    // single write here would cover them.
    if (p.composite[i]) return;
    McduScreenStream& s = screenStream_;
    const std::u16string_view data = wideFieldView(p.data[i]);
    std::string text;
    // An unfilled mandatory field skips hardwareText and shows its X places as '#', so "XXX" goes
    // out as "###" in the box colour.
    if (p.mandatory[i] && !p.entered[i]) {
        s.largeText();
        s.setBoxColour();
        text = bytesOf(data);
        std::replace(text.begin(), text.end(), 'X', '#');
    } else {
        std::u16string_view shown = data;
        if (p.bracket[i] && !p.entered[i]) {
            s.largeText();
            s.setCyan();
            // This still passes through hardwareText below, so the hardware gets "[ ]".
            shown = u"[   ]";
        } else if (p.dataColour[i] < 0) {
            // A negative data colour means the page chose none: prompts then default to large
            // white, other data to cyan in the field's own size.
            const bool prompt = !data.empty() && (data.front() == u'<' || data.back() == u'>');
            if (prompt) {
                s.largeText();
                s.setWhite();
            } else {
                p.small[i] ? s.smallText() : s.largeText();
                s.setCyan();
            }
        } else {
            p.small[i] ? s.smallText() : s.largeText();
            streamColour(p.dataColour[i]);
        }
        text = hardwareText(shown);
    }
    // The previous text's length tells how many cells must be blanked. setLineMemory comes last
    // because it replaces the text this view refers to.
    const std::string_view remembered = s.lineMemory(i);
    const int row = fieldRow(i);
    if (i < kMcduRowCount) {
        // Left fields are blanked by padding: "ABC" over a remembered "ABCDE" is written as "ABC
        // ".
        if (text.size() < remembered.size()) text.resize(remembered.size(), ' ');
        if (!text.empty()) s.writeAt(0, row, text);
    } else {
        if (text.size() < remembered.size()) {
            // Right fields grow leftwards, so the leftover cells lie before the text. Going from 5
            // characters to 3 writes two blanks at kColumns - 5, then the text at kColumns - 3.
            s.writeAt(McduScreenStream::kColumns - length(remembered), row,
                      std::string(remembered.size() - text.size(), ' '));
        }
        if (!text.empty()) s.writeAt(McduScreenStream::kColumns - length(text), row, text);
    }
    s.setLineMemory(i, text);
}

void McduDisplay::streamCompositeField(int i, bool rightAligned, std::u16string_view textA, bool smallA, bool boxA,
                                       std::u16string_view textB, bool smallB, bool boxB) {
    if (i < 0 || i >= kMcduFieldCount || !isMcduHardwarePresent()) return;
    if (!smallA && !boxA && !smallB && !boxB) return;   // plain: the field writes itself
    // Only a pair with exactly one small half gets past here, which is why the code below can
    // treat "not smallA" as "smallB".
    if ((smallA && smallB) || (!smallA && !smallB)) return;
    const McduPage& p = current();
    McduScreenStream& s = screenStream_;
    const std::string a = bytesOf(textA, mandatoryChar_), b = bytesOf(textB, mandatoryChar_);
    const int colour = p.dataColour[i] < 0 ? kMcduDataFontColour : p.dataColour[i];
    const bool right = rightAligned || i >= kMcduRowCount;
    // With a of 3 bytes and b of 4, a right-aligned pair starts at kColumns - 7 and kColumns - 4,
    // a left-aligned one at 0 and 3.
    const int columnA = right ? McduScreenStream::kColumns - length(b) - length(a) : 0;
    const int columnB = right ? McduScreenStream::kColumns - length(b) : length(a);
    const int row = fieldRow(i);
    if (smallA) {
        s.smallText();
        streamColour(colour);
        s.writeAt(columnA, row, a);
        s.largeText();
        // The box colour applies to the large half only; the small half takes the field colour
        // whatever its box flag says.
        boxB ? s.setBoxColour() : streamColour(colour);
        s.writeAt(columnB, row, b);
    } else {
        s.largeText();
        boxA ? s.setBoxColour() : streamColour(colour);
        s.writeAt(columnA, row, a);
        s.smallText();
        streamColour(colour);
        s.writeAt(columnB, row, b);
    }
}

// Order matters: power and lighting go first as separate values, then the page is completed,
// compared and sent, and only then is the stream reset and reused for the scratchpad line.
// Resetting earlier would lose the page, including anything other methods had already written to
// it.
void McduDisplay::sendMcduScreen() {
    if (!isMcduHardwarePresent()) return;
    McduScreenStream& s = screenStream_;
    if (const auto* sync = sharedData().getPointer<SwitchToggleSync>(kSlotSwitchToggleSync)) {
        const bool power = sync->isAcPowerAvailable() != 0;
        if (power != lastSent.power) {
            sendValue(ehid_code::kAcPower, power ? 1 : 0);
            lastSent.power = power;
        }
    }
    const bool lighting = sharedData().getInt(kSlotPanelLighting) != 0;
    if (lighting != lastSent.lighting) {
        sendValue(ehid_code::kMcduPanelLight, lighting ? 255 : 0);
        lastSent.lighting = lighting;
    }

    const McduPage& p = current();
    s.largeText();
    s.setWhite();
    // PROG's title is its two parts, the phase and the flight number.
    const std::string title = currentPage_ == kPageProgress
                                  ? bytesOf(progressTitleText() + u"  " + progressFlightNumberText())
                                  : bytesOf(wideFieldView(p.title));
    // Integer division puts the odd spare column on the right of the title.
    if (!title.empty()) s.writeAt((McduScreenStream::kColumns - length(title)) / 2, 0, title);
    if (p.subPageCount > 1) s.writeAt(McduScreenStream::kColumns - 1, 0, "b");

    for (int i = 0; i < kMcduFieldCount; ++i) {
        streamField(i);
        const std::string label = bytesOf(wideFieldView(p.labels[i]));
        // streamField leaves its own size and colour in the stream, so both are set again for each
        // label. Here 0 also means default white, whereas for data only a negative value means
        // unset.
        s.smallText();
        p.labelColour[i] >= 1 ? streamColour(p.labelColour[i]) : s.setWhite();
        const int row = labelRow(i);
        // On INIT A the two blanks cover the same cells the arrows would take, clearing them.
        // Arrows are written even beside an empty label, but a centred label gets neither.
        const char* beside = p.labelArrows[i] ? "cd" : (!label.empty() && currentPage_ == kPageInitA) ? "  " : "";
        if (p.labelCentred[i]) {
            if (!label.empty()) s.writeAt((McduScreenStream::kColumns - length(label)) / 2, row, label);
        } else if (i < kMcduRowCount) {
            if (*beside) s.writeAt(length(label), row, beside);
            if (!label.empty()) s.writeAt(0, row, label);
        } else {
            if (*beside) s.writeAt(McduScreenStream::kColumns - 2 - length(label), row, beside);
            if (!label.empty()) s.writeAt(McduScreenStream::kColumns - length(label), row, label);
        }
    }
    s.largeText();
    // A blank is written when a flag is clear, so an old arrow disappears. The arrows belong to
    // the page image, so a change in them resends the page rather than the scratchpad line.
    s.writeAt(22, McduScreenStream::kScratchpadRow, p.scrollFlags & 1 ? "c" : " ");
    s.writeAt(23, McduScreenStream::kScratchpadRow, p.scrollFlags & 2 ? "d" : " ");
    if (s.text() != lastSent.pageImage) {
        sendText(s.text());
        lastSent.pageImage.assign(s.text());
    }

    std::u16string_view line = wideFieldView(p.pageMessage);
    // Priority runs from the page's message to the general message, then CLR, and last what is
    // typed. Only typed text has its overfly mark turned into '@'.
    if (line.empty()) line = message();
    if (line.empty() && clrShown_) line = u"CLR";
    std::string scratch;
    if (line.empty()) {
        for (char16_t c : scratchpad()) scratch.push_back(c == kOverflyMark ? '@' : static_cast<char>(c & 0xFF));
    } else {
        scratch = bytesOf(line);
    }
    // Pads or cuts to a fixed width: "ABC" gains 19 blanks that overwrite a longer old line, and a
    // 30-character message loses its last 8. After a reset even a blank line differs from the
    // empty remembered one and is sent.
    scratch.resize(kScratchpadColumns, ' ');
    if (scratch != lastSent.scratchpad) {
        s.reset();
        s.largeText();
        s.setWhite();
        s.writeAt(0, McduScreenStream::kScratchpadRow, scratch);
        sendText(s.text());
        lastSent.scratchpad = scratch;
    }
}

void McduDisplay::sendScreenShutdown() {
    if (!isMcduHardwarePresent() || !client()) return;
    // The explicit length of 7 keeps the three trailing zero bytes after the four-byte escape
    // sequence; without it the view would end at the first zero.
    sendText(std::string_view("\x1b[2J\0\0\0", 7));
    sendText(std::string_view("\x1b[3J\0\0\0", 7));
    sendValue(ehid_code::kAcPower, 0);
}
