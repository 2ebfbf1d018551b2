// The EHID wire format: packets byte for byte, packets built from received
// bytes, and the cutting of a received stream into packets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hardware/ehid_frame_reader.h"
#include "hardware/ehid_packet.h"
#include "tests/hardware/fake_ehid_server.h"

namespace {

using ehid_test::wire;

// Writes bytes as the tables below spell them, two capital digits with single spaces between, so a
// mismatch can be read directly in the failure text.
std::string hex(const std::string& bytes) {
    std::string out;
    // Two digits, a space and the closing zero fill the four bytes exactly.
    char b[4];
    // The unsigned type matters: a signed FF would widen to a negative int and print as more than
    // two digits.
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02X ", c);
        out += b;
    }
    // Removes the trailing space; the check is needed because pop_back on an empty string is
    // undefined.
    if (!out.empty()) out.pop_back();
    return out;
}

TEST(EhidPacket, PacketsGoOutByteForByte) {
    struct Case {
        EhidPacket packet;
        const char* bytes;
    };
    // Fields are big-endian: two bytes of type, two of length, four of code, then the value or
    // text. The length counts the header too, so a value packet has 8 + 4 = 12, or 0C, and seven
    // text bytes give 15, or 0F.
    const Case cases[] = {
        {EhidPacket(1, 0x30288101, 255), "00 01 00 0C 30 28 81 01 00 00 00 FF"},      // ECAM panel light
        {EhidPacket(0x101, 0), "01 01 00 08 00 00 00 00"},                             // greeting
        {EhidPacket(1, 0x00089000, 1), "00 01 00 0C 00 08 90 00 00 00 00 01"},        // AC power
        {EhidPacket(1, 0x31189001, 1), "00 01 00 0C 31 18 90 01 00 00 00 01"},        // MCDU key 138
        {EhidPacket(1, 0x30382301, 1), "00 01 00 0C 30 38 23 01 00 00 00 01"},        // RMP VHF1 lamp
        {EhidPacket(2, 0x30383001, "118,000", 7), "00 02 00 0F 30 38 30 01 31 31 38 2C 30 30 30"},
        {EhidPacket(2, 0x30383002, "ABC\0\0\0\0", 7), "00 02 00 0F 30 38 30 02 41 42 43 00 00 00 00"},
    };
    for (const Case& c : cases) EXPECT_EQ(hex(wire(c.packet)), c.bytes);
    // n is taken as given: more than the visible text, and a text of zero bytes.
    EXPECT_EQ(EhidPacket(2, 1, "AB\0CD", 5).getText(), std::string("AB\0CD", 5));
    // An empty text is still a valid packet: the header alone, 8 bytes.
    EXPECT_EQ(EhidPacket(2, 1, "", 0).getLength(), 8);
}

TEST(EhidPacket, ATextTooLongToFrameIsRefused) {
    // The length field has 16 bits and includes the 8 header bytes, so the longest text is 65535 -
    // 8 = 65527 bytes.
    const std::string longest(EhidPacket::kMaxTextBytes, 'x');
    EXPECT_EQ(EhidPacket(2, 1, longest.data(), longest.size()).getLength(), 65535);
    // One byte more would need a length of 65536, which wraps to 0 in 16 bits. That is why the
    // test also asks that no text is kept.
    const std::string tooLong(EhidPacket::kMaxTextBytes + 1, 'x');
    const EhidPacket refused(2, 1, tooLong.data(), tooLong.size());
    EXPECT_EQ(refused.getLength(), 0) << "a length that wrapped would frame the wrong bytes";
    EXPECT_FALSE(refused.hasText());
}

TEST(EhidPacket, ReceivedBytesBuildTheirShape) {
    const std::string value = wire(EhidPacket(1, 0x31106001, 65));
    const std::string text = wire(EhidPacket(2, 0x30383001, "118,000", 7));
    struct Case {
        std::string bytes;
        std::uint16_t length;
        std::uint32_t code, value;
        bool hasText;
        std::string text;
    };
    // The length is reported as the header states it, even when fewer bytes came: the header-only
    // row still gives 12. The payload size decides between value and text. Two bytes 41 42 fill
    // the value from its high end and give 41420000, while seven bytes become text and leave the
    // value 0.
    const Case cases[] = {
        {value, 12, 0x31106001, 65, false, ""},
        {text, 15, 0x30383001, 0, true, "118,000"},
        {value.substr(0, 8), 12, 0x31106001, 0, false, ""},   // header only: no value
        {std::string("\0\0\0\x0a\x31\x10\x60\x01\x41\x42", 10), 10, 0x31106001, 0x41420000, false, ""},
        {std::string("\0\0\0\x09\0\0\0\x07\x41", 9), 9, 7, 0x41000000, false, ""},   // 1 to 4 text bytes read as a value
        {std::string("\x12\x34\0", 3), 0, 0, 0, false, ""},   // a header cut short leaves the rest 0
        {std::string(), 0, 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        // The byte count is passed separately because the rows contain zeros, and the constructor
        // must not read past a short row.
        const EhidPacket p(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(p.getLength(), c.length) << hex(c.bytes);
        EXPECT_EQ(p.getCode(), c.code) << hex(c.bytes);
        EXPECT_EQ(p.getValue(), c.value) << hex(c.bytes);
        EXPECT_EQ(p.hasText(), c.hasText) << hex(c.bytes);
        EXPECT_EQ(p.getText(), c.text) << hex(c.bytes);
    }
    const EhidPacket copy = EhidPacket(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_EQ(wire(copy), text) << "a received packet goes out again as it came";
}

// Takes packets until the reader gives something else. The optional last receives that final
// answer, which tells a stream waiting for bytes from one that is lost.
std::vector<std::uint32_t> codesOf(EhidFrameReader& reader, EhidFrameReader::Next* last = nullptr) {
    std::vector<std::uint32_t> codes;
    EhidPacket p;
    EhidFrameReader::Next n;
    while ((n = reader.next(p)) == EhidFrameReader::Next::Packet) codes.push_back(p.getCode());
    if (last) *last = n;
    return codes;
}

TEST(EhidFrameReader, PacketsArriveInAnySlices) {
    // The packets take 12, 15 and 8 bytes, 35 together, and cover a value, a text and a bare
    // header.
    const std::string stream = wire(EhidPacket(1, 1, 10)) + wire(EhidPacket(2, 2, "ABCDEFG", 7)) + wire(EhidPacket(3, 3));
    EhidFrameReader whole;
    ASSERT_TRUE(whole.feed(reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()));
    EXPECT_EQ(codesOf(whole), (std::vector<std::uint32_t>{1, 2, 3})) << "three in one segment";
    // Nothing may stay behind once the last packet is taken, or the next feed would start in the
    // wrong place.
    EXPECT_EQ(whole.pending(), 0u);

    // Every split point, and byte by byte: the same three, none early.
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        EhidFrameReader reader;
        reader.feed(reinterpret_cast<const std::uint8_t*>(stream.data()), cut);
        // Collected before the rest is fed, so both halves add to the result. With a cut at 20 the
        // first call gives 1, as the second packet has only its header, and the second call gives
        // 2 and 3.
        std::vector<std::uint32_t> codes = codesOf(reader);
        reader.feed(reinterpret_cast<const std::uint8_t*>(stream.data()) + cut, stream.size() - cut);
        for (std::uint32_t c : codesOf(reader)) codes.push_back(c);
        EXPECT_EQ(codes, (std::vector<std::uint32_t>{1, 2, 3})) << "cut at " << cut;
    }
    EhidFrameReader dribble;
    std::vector<std::uint32_t> codes;
    for (char c : stream) {
        // Only one byte is lent for the length of the call, so the reader has to keep its own copy
        // between feeds.
        dribble.feed(reinterpret_cast<const std::uint8_t*>(&c), 1);
        for (std::uint32_t k : codesOf(dribble)) codes.push_back(k);
    }
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{1, 2, 3}));
}

TEST(EhidFrameReader, LengthsThatCannotFrameLoseTheStream) {
    struct Case {
        std::string header;
        EhidFrameReader::Next next;
    };
    // Only bytes three and four matter here. A length below the 8 header bytes or above 4096 is
    // refused as soon as the four bytes are in, without waiting for a body; with three bytes the
    // length is not yet known.
    const Case cases[] = {
        {std::string("\0\0\0\0", 4), EhidFrameReader::Next::BadLength},
        {std::string("\0\0\0\x07", 4), EhidFrameReader::Next::BadLength},
        {std::string("\0\0\xff\xff", 4), EhidFrameReader::Next::BadLength},
        {std::string("\0\0\x10\x01", 4), EhidFrameReader::Next::BadLength},   // 4097: above the cap
        {std::string("\0\0\x10\x00", 4), EhidFrameReader::Next::NeedMore},    // the cap itself waits for its bytes
        {std::string("\0\0\0", 3), EhidFrameReader::Next::NeedMore},
    };
    for (const Case& c : cases) {
        EhidFrameReader reader;
        reader.feed(reinterpret_cast<const std::uint8_t*>(c.header.data()), c.header.size());
        EhidFrameReader::Next last;
        EXPECT_TRUE(codesOf(reader, &last).empty());
        EXPECT_EQ(last, c.next) << hex(c.header);
    }
    // The largest packet fits whole after a partial one was kept.
    EhidFrameReader reader;
    // 4088 text bytes and the header make 4096, exactly the cap.
    const std::string big = wire(EhidPacket(2, 9, std::string(4088, 'x').data(), 4088));
    const std::string small = wire(EhidPacket(1, 8, 1));
    reader.feed(reinterpret_cast<const std::uint8_t*>(small.data()), small.size());
    // The reader now holds 12 + 100 bytes; taking the small packet must leave the 100 in place.
    reader.feed(reinterpret_cast<const std::uint8_t*>(big.data()), 100);
    EXPECT_EQ(codesOf(reader), std::vector<std::uint32_t>{8});
    // The remaining 3996 bytes join the 100 kept, so the feed succeeds only if a full 4096 fit
    // after the small packet's space is free again.
    ASSERT_TRUE(reader.feed(reinterpret_cast<const std::uint8_t*>(big.data()) + 100, big.size() - 100));
    EXPECT_EQ(codesOf(reader), std::vector<std::uint32_t>{9});
}

}  // namespace
