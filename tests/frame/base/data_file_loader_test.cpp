// The data file: its cipher, the loader's failures and beeps, and the displays it configures.
#include "frame/base/data_file_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/base/data_file_cipher.h"
#include "frame/base/data_file_consumer.h"
#include "platform/win/beep.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

namespace {

// Feeds enciphered, damaged or missing data files to DataFileLoader and checks what comes out: the
// result of load, the status text, the recorded beeps and the text handed to this recording
// consumer. The loader's registry and the beep record outlive a single test, so the fixture clears
// the beeps before each test and takes its consumer out afterwards. The last tests drive the same
// loader through the System gauge instead of calling it directly. Each delivered text is copied
// into a string, so it can be compared after the load has returned.
struct RecordingConsumer : DataFileConsumer {
    std::vector<std::string> loads;
    int resets = 0;
    void resetBrightness() override { ++resets; }
    void loadDisplayConfig(std::string_view text) override { loads.emplace_back(text); }
};

const char* const kDataFile = "Lumavesta/Veltra/Data/T610KTR.bin";

std::string bytesOf(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class DataFileLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { platform::win::clearRecordedBeeps(); }
    void TearDown() override {
        // The registry was given the address of a fixture member, so the entry has to go before
        // the fixture is destroyed.
        DataFileLoader::unregisterConsumer(&consumer);
        resetModuleLoad();
    }
    // Returns 1 when the text was delivered and 0 on failure. It always writes a file first, so
    // the missing-file case cannot go through it.
    int loadFile(const std::string& content) {
        folder.put(kDataFile, content);
        DataFileLoader::registerConsumer(&consumer);
        return DataFileLoader::load(folder.local(kDataFile));
    }
    veltra_test::TempHostFolder folder;
    RecordingConsumer consumer;
};

TEST_F(DataFileLoaderTest, CipherRoundTripsAndTheKeyMatters) {
    const std::string text = "[T610_DATA]\r\nV2Margin=12\r\n";
    auto bytes = encipherDataFile(text, kDefaultDataFileKey);
    // The enciphered form is two bytes longer than its text: these 26 characters become 28 bytes.
    ASSERT_EQ(bytes.size(), text.size() + 2);
    EXPECT_EQ(bytesOf(bytes).find("V2Margin"), std::string::npos) << "the text is not stored in the clear";
    EXPECT_EQ(decipherDataFile(bytes, kDefaultDataFileKey), text);
    DecipherError why = DecipherError::None;
    EXPECT_FALSE(decipherDataFile(bytes, "another key of thirty bytes!!!", &why));
    // A wrong key shows up as a checksum failure, the same result that altered content gives.
    EXPECT_EQ(why, DecipherError::Checksum);
    EXPECT_FALSE(decipherDataFile(bytes, "", &why));
    EXPECT_EQ(why, DecipherError::BadKey);
}

// The key is a setting: a file made with another key opens with that key in
// the settings file, and without the setting the build's key (the shipped
// file's) is the one taken.
TEST_F(DataFileLoaderTest, TheKeyIsASettingWhoseDefaultIsTheBuildsKey) {
    const std::string text = "[T610_DATA]\r\nV2Margin=12\r\n";
    const char* other = "another key of thirty bytes!!!";
    EXPECT_EQ(DataFileLoader::key(), kDefaultDataFileKey);
    folder.put("Lumavesta/Veltra/Prefs.cfg", std::string("[Common]\r\nDataFileKey=") + other + "\r\n");
    // The setting is picked up without any reload call between the two lookups, so the first
    // answer must not be kept.
    EXPECT_EQ(DataFileLoader::key(), other);
    EXPECT_EQ(loadFile(bytesOf(encipherDataFile(text, other))), 1);
    EXPECT_STREQ(DataFileLoader::getStatusText(), "No Error");
    // The configured key replaces the default one; there is no second attempt with the build's
    // key.
    EXPECT_EQ(loadFile(bytesOf(encipherDataFile(text, kDefaultDataFileKey))), 0);
    EXPECT_STREQ(DataFileLoader::getStatusText(), "Checksum Error");
    folder.put("Lumavesta/Veltra/Prefs.cfg", "[Common]\r\nDataFileKey=\r\n");
    EXPECT_EQ(DataFileLoader::key(), kDefaultDataFileKey) << "an empty setting is no key";
}

TEST_F(DataFileLoaderTest, AGoodFileReachesEveryDisplayAndLeavesNothingOnDisk) {
    const std::string text = "[PFD]\r\nBrightness=0.8\r\n";
    EXPECT_EQ(loadFile(bytesOf(encipherDataFile(text, kDefaultDataFileKey))), 1);
    EXPECT_STREQ(DataFileLoader::getStatusText(), "No Error");
    ASSERT_EQ(consumer.loads.size(), 1u);
    EXPECT_EQ(consumer.loads[0], text);
    EXPECT_TRUE(platform::win::recordedBeeps().empty());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.root())) {
        EXPECT_NE(entry.path().extension(), ".dll") << entry.path();
    }
}

TEST_F(DataFileLoaderTest, BadFilesFailWithTheirStatusAndOneBeep) {
    auto good = encipherDataFile("[T610_DATA]\r\n", kDefaultDataFileKey);
    auto altered = good;
    // Flipping one bit keeps the length, so only a check of the content can notice the change.
    altered.back() ^= 0x01;
    struct Case {
        const char* name;
        // An absent optional and an empty string are different cases: no file gives "File
        // creation", while a file of zero bytes gives "Checksum Error".
        std::optional<std::string> content;   // none: no file at all
        const char* status;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "File creation"},
        {"last byte altered", bytesOf(altered), "Checksum Error"},
        {"empty", std::string(), "Checksum Error"},
        {"one byte", std::string(1, '\x54'), "Checksum Error"},
    };
    for (const Case& c : cases) {
        platform::win::clearRecordedBeeps();
        // Removes the previous case's file so that the cases do not depend on their order;
        // removing a file that is not there is no error.
        std::filesystem::remove(folder.local(kDataFile));
        if (c.content) folder.put(kDataFile, *c.content);
        DataFileLoader::registerConsumer(&consumer);
        EXPECT_EQ(DataFileLoader::load(folder.local(kDataFile)), 0) << c.name;
        EXPECT_STREQ(DataFileLoader::getStatusText(), c.status) << c.name;
        ASSERT_EQ(platform::win::recordedBeeps().size(), 1u) << c.name;
        EXPECT_EQ(platform::win::recordedBeeps()[0].frequencyHz, 440u);
        EXPECT_EQ(platform::win::recordedBeeps()[0].durationMs, 300u);
    }
    // The consumer keeps its loads across the loop, so this one check covers all the failed cases.
    EXPECT_TRUE(consumer.loads.empty());
}

TEST_F(DataFileLoaderTest, ReadsAtMostTheSizeLimit) {
    const std::size_t limit = DataFileLoader::kMaxFileSize;
    // The limit counts enciphered bytes, so the longest text that fits is two characters shorter.
    std::string text(limit - 2, 'x');
    auto whole = encipherDataFile(text, kDefaultDataFileKey);
    ASSERT_EQ(whole.size(), limit);
    EXPECT_EQ(loadFile(bytesOf(whole)), 1);
    ASSERT_EQ(consumer.loads.size(), 1u);
    EXPECT_EQ(consumer.loads[0].size(), limit - 2);

    // One byte more: the file is cut at the limit, so the checksum is taken from the wrong byte.
    auto longer = encipherDataFile(text + "y", kDefaultDataFileKey);
    EXPECT_EQ(loadFile(bytesOf(longer)), 0);
    EXPECT_STREQ(DataFileLoader::getStatusText(), "Checksum Error");
}

TEST_F(DataFileLoaderTest, OnlyLiveDisplaysAreReachedAndTheRegistryIsBounded) {
    std::vector<RecordingConsumer> many(DataFileLoader::kMaxConsumers + 1);
    std::size_t accepted = 0;
    // Registration reports success as a bool, so the sum counts the accepted consumers; the last
    // of the kMaxConsumers + 1 is refused.
    for (auto& c : many) accepted += DataFileLoader::registerConsumer(&c);
    EXPECT_EQ(accepted, DataFileLoader::kMaxConsumers);
    DataFileLoader::unregisterConsumer(&many[3]);
    // The consumer refused above now gets in, because unregistering many[3] freed a place.
    EXPECT_TRUE(DataFileLoader::registerConsumer(&many.back()));
    DataFileLoader::resetConsumers();
    EXPECT_EQ(many[3].resets, 0);
    EXPECT_EQ(many[4].resets, 1);
    EXPECT_EQ(many.back().resets, 1);
    // This also passes many[3], which is already out, so unregistering an absent consumer must
    // leave the registry intact. No address may remain once the vector is gone.
    for (auto& c : many) DataFileLoader::unregisterConsumer(&c);
    EXPECT_EQ(DataFileLoader::consumerCount(), 0u);
}

TEST_F(SpineTest, TheSystemGaugeLoadsTheDataFileFromTheHostFolderOnce) {
    veltra_test::TempHostFolder folder;
    folder.put(kDataFile, bytesOf(encipherDataFile("[A]\r\nB=1\r\n", kDefaultDataFileKey)));
    RecordingConsumer display;
    // Registered before start, because the load happens while the gauges start up.
    DataFileLoader::registerConsumer(&display);
    host::HostOptions options;
    options.hostFolder = folder.root();
    start({"System", "Flight Control Unit", "System"}, options);
    // "System" is listed twice among the gauges, yet the display must receive the text a single
    // time.
    EXPECT_STREQ(DataFileLoader::getStatusText(), "No Error");
    EXPECT_EQ(display.loads.size(), 1u);
    // The simulation is ended while the display and the host folder it was started with still
    // exist.
    sim.reset();
    DataFileLoader::unregisterConsumer(&display);
}

}  // namespace

namespace {
// Uses the data file from the build tree instead of one enciphered by the test, so it fails if
// that file and the key in use no longer match. No display is registered here; the status text
// alone gives the result.
TEST_F(SpineTest, TheBuiltDataFileDeciphers) {
    host::HostOptions options;
    options.hostFolder = VELTRA_BINARY_DIR "/fs";
    start({"System", "Flight Control Unit"}, options);
    EXPECT_STREQ(DataFileLoader::getStatusText(), "No Error");
}
}  // namespace
