#pragma once
// One message of the EHID protocol between the module and the local
// cockpit-hardware server: an 8-byte header (message id, total length, code)
// followed by a 4-byte value or by n text bytes. Every field travels
// big-endian and is held here exactly as it travels; the getters give host order.
#include <cstddef>
#include <cstdint>
#include <string>

// Message ids.
inline constexpr std::uint16_t kEhidValueMessage = 1;
inline constexpr std::uint16_t kEhidTextMessage = 2;
inline constexpr std::uint16_t kEhidGreetingMessage = 0x101;

// Codes: the top 12 bits name the device, the rest its function.
namespace ehid_code {
inline constexpr std::uint32_t kDeviceMask = 0xFFF00000;
inline constexpr std::uint32_t kMcduKey = 0x31106001;            // received, value = key code
inline constexpr std::uint32_t kMcduScreen = 0x31183301;         // text
inline constexpr std::uint32_t kMcduPanelLight = 0x31188100;     // 255 on, 0 off
inline constexpr std::uint32_t kMcduHardwareKey = 0x31189001;    // value 1
inline constexpr std::uint32_t kAcPower = 0x00089000;            // 1 available, 0 lost
inline constexpr std::uint32_t kEcamPanelKeyFirst = 0x30204000;  // received, to ...
inline constexpr std::uint32_t kEcamPanelKeyLast = 0x30204012;
inline constexpr std::uint32_t kEcamPanelUpperKnob = 0x30205201;   // received, 0..32767
inline constexpr std::uint32_t kEcamPanelLowerKnob = 0x30205202;
inline constexpr std::uint32_t kEcamPanelLight = 0x30288101;       // 255 on, 0 off
inline constexpr std::uint32_t kRmpDevice = 0x30300000;            // plus a function offset
}  // namespace ehid_code

class EhidPacket {
public:
    static constexpr std::size_t kHeaderBytes = 8;
    static constexpr std::size_t kValueBytes = 12;
    // The most text a 16-bit length can frame.
    static constexpr std::size_t kMaxTextBytes = 0xFFFF - kHeaderBytes;

    EhidPacket() = default;
    // Header only: length 8.
    EhidPacket(std::uint16_t messageId, std::uint32_t code);
    // A value: length 12.
    EhidPacket(std::uint16_t messageId, std::uint32_t code, std::uint32_t value);
    // Exactly n bytes of text, whatever they hold: length 8 + n. More than
    // kMaxTextBytes cannot be framed: the packet is then refused (length 0).
    EhidPacket(std::uint16_t messageId, std::uint32_t code, const char* text, std::size_t n);
    // From `size` received bytes (its length field's worth); what they do not reach stays 0.
    EhidPacket(const std::uint8_t* bytes, std::size_t size);
    virtual ~EhidPacket() = default;
    EhidPacket(const EhidPacket&) = default;
    EhidPacket& operator=(const EhidPacket&) = default;
    EhidPacket(EhidPacket&&) = default;
    EhidPacket& operator=(EhidPacket&&) = default;

    std::uint16_t getMessageId() const;
    std::uint16_t getLength() const;
    std::uint32_t getCode() const;
    std::uint32_t getValue() const;
    bool hasText() const { return textFlag_ != 0; }
    const std::string& getText() const { return text_; }

    // The header and the text, or the header and the value (of which a
    // header-only packet sends only its length's worth).
    std::string serialize() const;

private:
    std::uint16_t messageId_ = 0;   // all four in network order
    std::uint16_t length_ = 0;
    std::uint32_t code_ = 0;
    std::uint32_t value_ = 0;
    std::uint8_t textFlag_ = 0;
    std::string text_;
};
