// Keys and scratchpad entry: the hardware key codes, the line-select keys, the
// scratchpad with CLR and its message line, and the entry operations every
// page handler uses.
#include "display/display_sim_readings.h"
#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "hardware/ehid_client.h"
#include "hardware/hardware_presence.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_number_reader.h"

namespace {

constexpr std::uint32_t kHardwareOnlyKeyCode = 0x31189001;
constexpr int kFlightLevelUnreadable = -100;
constexpr int kNoInteger = -9999;

}  // namespace

void McduDisplay::handleMcduKey(int code) {
    // Printable keys arrive as their character codes. Codes 144 to 155 are the line-select keys
    // with field = code - 144, so 150 is field 6, the first on the right.
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || code == '+' || code == '-' || code == '.' ||
        code == '/') {
        typeCharacter(static_cast<char16_t>(code));
        return;
    }
    if (code >= 144 && code <= 155) {
        dispatchLineSelectKey(code - 144);
        return;
    }
    switch (code) {
    case 64: typeCharacter(kOverflyMark); break;
    case 8: clearScratchpad(); break;
    // The 0 keeps this key from starting the hold timer; clearing the whole scratchpad has a code
    // of its own, 8.
    case 9: pressClr(0); break;
    case 128: pressDirKey(); break;
    case 129: showProgress(); break;
    case 130: pressPerfKey(); break;
    case 131: pressInitKey(); break;
    case 132: showDataIndex(); break;
    case 134: pressFlightPlanKey(); break;
    case 135: showRadioNav(); break;
    case 136: showFuelPrediction(); break;
    case 138:
        if (EhidClient* ehid = sharedData().getPointer<EhidClient>(kSlotEhidClient)) {
            ehid->sendPacket(EhidPacket(kEhidValueMessage, kHardwareOnlyKeyCode, 1));
        }
        break;
    case 139: showMcduMenu(); break;
    case 140: pressAirportKey(); break;
    case 141: pressUpArrow(); break;
    case 142: pressNextPageKey(); break;
    case 143: pressDownArrow(); break;
    case 160:
        if (Fmgc* f = sharedData().getPointer<Fmgc>(kSlotFmgc)) dumpFlightPlan(*f->getActiveFlightPlan());
        break;
    // Switches the trace level between 0 and 2; a level of 1 would stay 1.
    case 161: sharedData().setInt(kSlotFmgcTraceLevel, 2 - sharedData().getInt(kSlotFmgcTraceLevel)); break;
    default: break;
    }
}

LineSelectHandler McduDisplay::getLineSelectHandler(int field) const {
    if (field < 0 || field >= kMcduFieldCount) return nullptr;
    return page(currentPage_).handlers[field];
}

void McduDisplay::dispatchLineSelectKey(int field) {
    if (LineSelectHandler handler = getLineSelectHandler(field)) (this->*handler)(field);
}

void McduDisplay::typeCharacter(char16_t ch) {
    // Typing is dropped while a message or the CLR mark occupies the scratchpad line; pressClr
    // removes either.
    if (clrShown_ || hasMessage()) return;
    std::size_t n = scratchpad().size();
    if (n >= kScratchpadLimit) return;
    scratchpad_[n] = ch;
    // The last character goes to index kScratchpadLimit - 1 and its terminator to
    // kScratchpadLimit, so the buffer needs one element more than the limit.
    scratchpad_[n + 1] = 0;
}

void McduDisplay::typeSpecialKey(int cell) {
    switch (cell) {
    case 26: typeCharacter(u'-'); break;
    case 27: typeCharacter(u'+'); break;
    case 28: typeCharacter(kOverflyMark); break;
    default: break;
    }
}

// One press does one thing, in this order: remove the message, delete the last character, or
// switch the CLR mark on or off. The switch is held back while an approach confirmation or a page
// message is up. Each press also drops the confirmation.
void McduDisplay::pressClr(int stamp) {
    if (hasMessage()) {
        message_[0] = 0;
    } else if (!clrShown_ && hasScratchpadText()) {
        if (stamp) clrPressTime_ = displaySimulationTime();
        scratchpad_[scratchpad().size() - 1] = 0;
    } else if (!approachConfirmation_ && current().pageMessage[0] == 0) {
        clrShown_ = !clrShown_;
    }
    approachConfirmation_ = 0;
}

void McduDisplay::checkClrHold() {
    // A time of 0 means that no hold is running, which is why it goes back to 0 after the clear.
    if (!(clrPressTime_ > 0.0)) return;
    if (!(displaySimulationTime() > clrPressTime_ + kClrHoldSeconds)) return;
    clearScratchpad();
    clrPressTime_ = 0.0;
}

void McduDisplay::clearScratchpad() {
    scratchpad_[0] = 0;
    if (isMcduHardwarePresent()) {
        clearScreen_ = 1;
        screenStream_.clearScratchpad();
    }
}

// Scratchpad text is copied to the field and 1 returned; marking the field as entered and clearing
// the scratchpad are left to the caller. With an empty scratchpad the copy goes the other way: an
// entered field is recalled for editing, and 0 says that nothing was taken.
int McduDisplay::takeScratchpadIntoField(int field) {
    if (field < 0 || field >= kMcduFieldCount) return 0;
    McduPage& p = current();
    if (hasScratchpadText()) {
        copyWideField(p.data[field], scratchpad());
        return 1;
    }
    if (p.entered[field]) setScratchpad(wideFieldView(p.data[field]));
    return 0;
}

// One buffer serves all fields and the page is not noted, so restore the same field before another
// save or a page change.
void McduDisplay::saveFieldText(int field) {
    if (field < 0 || field >= kMcduFieldCount) return;
    copyWideField(savedField_, wideFieldView(current().data[field]));
}

void McduDisplay::restoreFieldText(int field) {
    if (field < 0 || field >= kMcduFieldCount) return;
    copyWideField(current().data[field], wideFieldView(savedField_));
}

// FL350 and 350 both give 35000 feet. Without the prefix a number above 999 is taken as feet: 999
// gives 99900, but 1000 gives 1000.
int McduDisplay::parseFlightLevel(std::u16string_view text) {
    if (text.size() >= 2 && text[0] == u'F' && text[1] == u'L') {
        const std::optional<int> level = mcdu_number::readInteger(text.substr(2));
        if (!level) return kFlightLevelUnreadable;
        // Saturate rather than overflow the hundreds.
        if (*level > 21474836) return 2147483600;
        if (*level < -21474836) return kFlightLevelUnreadable;
        return *level * 100;
    }
    const std::optional<int> value = mcdu_number::readInteger(text);
    if (!value) return kFlightLevelUnreadable;
    if (*value > 999) return *value;
    if (*value < -21474836) return kFlightLevelUnreadable;
    return *value * 100;
}

bool McduDisplay::isCruiseAltitudeInRange(const Fmgc& fmgc, int feet) {
    return feet >= 1 && feet <= fmgc.getMaxFlightLevel() * 100;
}

int McduDisplay::enterFlightLevelField(int field) {
    const int feet = parseFlightLevel(scratchpad());
    if (!takeScratchpadIntoField(field)) return 0;
    // The text is already in the field at this point, but the entered mark and the scratchpad are
    // untouched. A caller that wants the old text back has to save it beforehand with
    // saveFieldText.
    if (feet < 1) return 0;
    current().entered[field] = 1;
    clearScratchpad();
    return feet;
}

// Marks the field as entered but writes no text into it; the number goes back to the caller. A
// field number out of range just skips the mark.
int McduDisplay::parseScratchpadInteger(int field) {
    const std::optional<int> value = mcdu_number::readInteger(scratchpad());
    if (!value) return kNoInteger;
    if (field >= 0 && field < kMcduFieldCount) current().entered[field] = 1;
    clearScratchpad();
    return *value;
}

std::optional<int> McduDisplay::takeIntegerWithin(int field, bool (*accepted)(int)) {
    const std::optional<int> value = mcdu_number::readInteger(scratchpad());
    if (!value) return std::nullopt;
    // Checked before parseScratchpadInteger, which would mark the field and clear the scratchpad.
    // An unreadable entry has already returned without a message, so reporting it is up to the
    // caller.
    if (!accepted(*value)) {
        showMessage(u"ENTRY OUT OF RANGE");
        return std::nullopt;
    }
    return parseScratchpadInteger(field);
}

// With / as the delimiter, 250/10 gives 250 and 10, /10 only a second part and 250/ only a first;
// a third part is dropped. Both parts are views into the scratchpad, so use or copy them before it
// is cleared or typed into.
McduDisplay::SplitEntry McduDisplay::splitScratchpad(std::u16string_view delimiters) {
    SplitEntry split;
    std::u16string_view text = scratchpad();
    if (text.empty() || delimiters.empty()) {
        if (!text.empty()) split.first = text, split.hasFirst = true;
        return split;
    }
    auto isDelimiter = [&](char16_t c) { return delimiters.find(c) != std::u16string_view::npos; };
    std::size_t cut = 0;
    while (cut < text.size() && !isDelimiter(text[cut])) ++cut;
    if (cut == 0) {
        // Starts with a delimiter: no first part, the rest up to the next one.
        std::size_t end = 1;
        while (end < text.size() && !isDelimiter(text[end])) ++end;
        if (end > 1) split.second = text.substr(1, end - 1), split.hasSecond = true;
    } else {
        split.first = text.substr(0, cut);
        split.hasFirst = true;
        if (cut < text.size()) {
            std::size_t end = cut + 1;
            while (end < text.size() && !isDelimiter(text[end])) ++end;
            if (end > cut + 1) split.second = text.substr(cut + 1, end - cut - 1), split.hasSecond = true;
        }
    }
    // The scratchpad is cut at the first delimiter; the parts stay readable
    // in the text after it, which the cut does not touch.
    if (cut < text.size()) scratchpad_[cut] = 0;
    return split;
}

void McduDisplay::refuseEntry(int) {
    if (hasScratchpadText()) showMessage(u"NOT ALLOWED");
}
