// The online-ATC client's transponder on the host's offset memory: whether
// the client runs, the standby byte following the mode selector, IDENT, and
// nothing written when the host has no offset memory.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frame/wiring/option_exports.h"
#include "hardware/fsuipc_link.h"
#include "panels/transponder_panel.h"
#include "platform/fsuipc/fsuipc_client.h"
#include "platform/gauge/host_tokens.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

namespace {

using Writes = std::vector<std::pair<std::uint32_t, std::uint8_t>>;
namespace token = platform::gauge::token;

// Runs the transponder panel on the simulated host and looks at the bytes that reach its offset
// memory. Values go in through setByte() and the host tokens, and results come back through the
// log of writes.
class FsuipcTransponderTest : public SpineTest {
protected:
    // Usage is switched on in either case, so the argument alone decides whether there is an
    // offset memory to connect to.
    void startWith(bool offsetMemory) {
        host::HostOptions options;
        options.hostFolder = folder.root();
        options.offsetMemoryPresent = offsetMemory;
        start({"System", "Transponder"}, options);
        SetFsuipcUsage(1);
    }
    // Refers to the live log, which keeps growing. Tests that need an earlier state save its size
    // first.
    const Writes& writes() { return sim->offsetMemory().writes(); }
    veltra_test::TempHostFolder folder;
};

TEST_F(FsuipcTransponderTest, TheOffsetsCarryStandbyAndIdent) {
    startWith(true);
    ASSERT_TRUE(isFsuipcLinkOpen());
    EXPECT_FALSE(isFsuipcTransponderClientRunning());
    sim->offsetMemory().setByte(fsuipc_offset::kClientRunning, 1);
    EXPECT_TRUE(isFsuipcTransponderClientRunning());

    // Only entries after this point are compared, so anything logged earlier does not matter.
    const std::size_t before = writes().size();
    // Only the low byte of 0x101 goes out, so the log holds 0x01 at 0x7B91. IDENT then writes 1 to
    // 0x7B93.
    EXPECT_TRUE(writeFsuipcTransponderStandby(0x101));
    EXPECT_TRUE(sendFsuipcTransponderIdent());
    EXPECT_EQ(Writes(writes().begin() + static_cast<long>(before), writes().end()),
              (Writes{{0x7B91, 0x01}, {0x7B93, 1}}));
    EXPECT_EQ(sim->offsetMemory().byte(0x7B91), 1);

    closeFsuipcLink();
    // The running byte is still 1 in the host's memory, but with the link closed it cannot be
    // read, and that counts as not running.
    EXPECT_FALSE(isFsuipcTransponderClientRunning());
    EXPECT_FALSE(writeFsuipcTransponderStandby(0)) << "the writes fail inside the client once closed";
}

// Steps through client absent, AUTO on the ground, AUTO airborne and STBY, checking the last write
// after a few frames each time. The byte is 1 for standby and 0 for active.
TEST_F(FsuipcTransponderTest, TheStandbyByteFollowsTheModeSelectorWhileTheClientRuns) {
    startWith(true);
    transponder_panel::pressIdent();
    EXPECT_EQ(writes(), (Writes{{0x7B93, 1}})) << "IDENT goes out whether or not the client runs";
    sim->runFrames(3);
    EXPECT_EQ(writes().size(), 1u) << "no client: the standby byte is left alone";

    // The mode has not changed since the start, so it is the client's appearance that brings the
    // first standby write.
    sim->offsetMemory().setByte(fsuipc_offset::kClientRunning, 1);
    sim->runFrames(2);
    ASSERT_EQ(transponder_panel::getTransponderMode(), 1) << "AUTO";
    EXPECT_EQ(writes().back(), (std::pair<std::uint32_t, std::uint8_t>{0x7B91, 1})) << "AUTO on the ground: standby";
    sim->tokens().setDouble(token::kOnGround, 0.0);
    sim->runFrames(2);
    EXPECT_EQ(writes().back(), (std::pair<std::uint32_t, std::uint8_t>{0x7B91, 0})) << "airborne: active";
    const std::size_t count = writes().size();
    sim->runFrames(3);
    EXPECT_EQ(writes().size(), count) << "written on a change only";
    // Still airborne, so this 1 comes from the selector and not from the ground state.
    transponder_panel::stepTransponderMode(-1);
    sim->runFrames(2);
    EXPECT_EQ(writes().back(), (std::pair<std::uint32_t, std::uint8_t>{0x7B91, 1})) << "STBY";
}

TEST_F(FsuipcTransponderTest, AQueuedReadLandsWhenTheQueueIsProcessed) {
    startWith(true);
    closeFsuipcLink();   // the client on a buffer of this test's own
    std::uint8_t buffer[64];
    ASSERT_TRUE(platform::fsuipc::open(buffer, sizeof buffer));
    sim->offsetMemory().setByte(0x1234, 0x5A);
    std::uint8_t value = 0;
    // The queue keeps the address of value and fills it in process(), so the variable has to
    // outlive that call.
    ASSERT_TRUE(platform::fsuipc::queueRead(0x1234, 1, &value));
    EXPECT_EQ(value, 0) << "nothing before the queue is processed";
    const std::uint8_t two[2] = {7, 8};
    ASSERT_TRUE(platform::fsuipc::queueWrite(0x2000, 2, two));
    // Starts at 2 for the read and the write already queued. The loop ends at the first request
    // that no longer fits the 64 bytes.
    int queued = 2;
    while (platform::fsuipc::queueWrite(0x2000, 2, two)) ++queued;
    EXPECT_LT(queued, 10) << "the caller's buffer bounds the queue";
    // The refused write does not spoil the queue: the requests taken before it still run, as the
    // next two checks show.
    EXPECT_TRUE(platform::fsuipc::process());
    EXPECT_EQ(value, 0x5A);
    EXPECT_EQ(sim->offsetMemory().byte(0x2001), 8);
    // The two bytes would start at 0xFFFF and reach past it. The failure may come when queueing or
    // when processing, so either one passes.
    EXPECT_FALSE(platform::fsuipc::queueRead(0xFFFF, 2, &value) && platform::fsuipc::process())
        << "a read past the memory's end fails";
    platform::fsuipc::close();
    EXPECT_FALSE(platform::fsuipc::queueRead(0x1234, 1, &value));
    EXPECT_FALSE(platform::fsuipc::process());
}

// Covers both ways to the memory, the panel and the direct call. IDENT and the frames have to run
// through without a link, and the log stays empty.
TEST_F(FsuipcTransponderTest, WithoutTheHostsOffsetMemoryNothingIsWritten) {
    startWith(false);
    EXPECT_FALSE(isFsuipcLinkOpen());
    EXPECT_FALSE(isFsuipcTransponderClientRunning());
    transponder_panel::pressIdent();
    sim->runFrames(3);
    EXPECT_FALSE(writeFsuipcTransponderStandby(1));
    EXPECT_TRUE(writes().empty());
}

TEST_F(FsuipcTransponderTest, ARefusedConnectionLeavesTheLinkClosed) {
    host::HostOptions options;
    options.hostFolder = folder.root();
    options.offsetMemoryPresent = true;
    start({"System", "Transponder"}, options);
    // Has to stand between the start and the usage switch, which is why startWith() is not used.
    // The memory is present here, so the closed link comes from the refusal alone.
    sim->offsetMemory().refuseConnections(true);
    SetFsuipcUsage(1);
    EXPECT_FALSE(isFsuipcLinkOpen());
    EXPECT_FALSE(sendFsuipcTransponderIdent());
    EXPECT_TRUE(writes().empty());
}

}  // namespace
