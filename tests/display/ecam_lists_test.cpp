// The engine and warning display's lists: insertion by level, the push-off of
// a full list and its mend, removal, the pilot's CLR and RCL through the
// per-frame sync, and the level change of a listed memo.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "display/ecam_message_list.h"
#include "display/eicas_display_base.h"
#include "frame/base/module_load.h"

namespace {

class ListedPage : public EcamDisplayBase {
public:
    ~ListedPage() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return nullptr; }
};

// The levels of the list's entries, head first.
std::vector<int> levels(std::span<EcamMessage* const> list) {
    std::vector<int> out;
    for (EcamMessage* m : list) {
        if (!m) break;
        out.push_back(m->getLevel());
    }
    return out;
}

TEST(EcamListTest, InsertionAndRemovalKeepLevelOrder) {
    struct Case {
        const char* what;
        std::vector<int> before;
        int inserted;
        std::vector<int> after;
        int at;   // where the new record stands
    };
    const std::vector<Case> cases{
        {"a caution among warning, caution, memo", {1, 2, 3}, 2, {1, 2, 2, 3}, 2},
        {"a warning before everything else", {2, 2, 3}, 1, {1, 2, 2, 3}, 0},
        {"a memo after its equals", {1, 3}, 3, {1, 3, 3}, 2},
        {"into an empty list", {}, 2, {2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<EcamMessage> records;
        records.reserve(c.before.size() + 1);
        std::array<EcamMessage*, 50> list{};
        for (int level : c.before) {
            records.emplace_back("OLD", level);
            insertEcamMessage(&records.back(), list);
        }
        records.emplace_back("NEW", c.inserted);
        EXPECT_EQ(insertEcamMessage(&records.back(), list), nullptr) << "nothing falls off";
        EXPECT_EQ(levels(list), c.after);
        EXPECT_EQ(list[c.at], &records.back());
        EXPECT_EQ(records.back().isListed(), 1);
    }

    // Removing the head of three closes the gap.
    EcamMessage a("A", 1), b("B", 2), m("C", 3);
    std::array<EcamMessage*, 50> list{};
    for (EcamMessage* r : {&a, &b, &m}) insertEcamMessage(r, list);
    removeEcamMessage(&a, list);
    EXPECT_EQ(list[0], &b);
    EXPECT_EQ(list[1], &m);
    EXPECT_EQ(list[2], nullptr);
    EXPECT_EQ(a.isListed(), 0);
    // A record not in the list only loses its mark.
    a.setListed(1);
    removeEcamMessage(&a, list);
    EXPECT_EQ(a.isListed(), 0);
    EXPECT_EQ(ecamListCount(list), 2);
}

class EcamPageListTest : public ::testing::Test {
protected:
    void SetUp() override { resetModuleLoad(); }
    void TearDown() override {
        page.reset();
        resetModuleLoad();
    }
    std::unique_ptr<ListedPage> page = std::make_unique<ListedPage>();
};

TEST_F(EcamPageListTest, ClrClearsTheLeadingAlertsAndRclBringsThemBack) {
    // Listed as [caution, caution, memo, warning]: the warning came while the memo's level still ranked it below.
    std::vector<EcamMessage> messages{{"CAUTION 1", 2}, {"CAUTION 2", 2}, {"STATUS", 3}, {"WARNING", 3}};
    for (EcamMessage& m : messages) m.setActive(1);
    page->syncLists(messages, {});
    messages[3].setLevel(1);
    ASSERT_EQ(levels(page->warningList()), (std::vector<int>{2, 2, 3, 1}));

    page->clearWarnings();
    EXPECT_EQ(messages[0].isCleared(), 1);
    EXPECT_EQ(messages[1].isCleared(), 1);
    EXPECT_EQ(messages[2].isCleared(), 0) << "the walk stops at the memo";
    EXPECT_EQ(messages[3].isCleared(), 0);
    page->syncLists(messages, {});
    ASSERT_EQ(ecamListCount(page->warningList()), 2);
    EXPECT_EQ(page->warningList()[0], &messages[2]);
    EXPECT_EQ(page->warningList()[1], &messages[3]);

    // RCL: the one still active comes back, the other stays away.
    messages[1].setActive(0);
    recallEcamMessages(messages);
    page->syncLists(messages, {});
    EXPECT_EQ(levels(page->warningList()), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(page->warningList()[0], &messages[0]);

    // CLR on [warning, caution, memo] clears both alerts.
    std::vector<EcamMessage> second{{"W", 1}, {"C", 2}, {"M", 3}};
    ListedPage other;
    for (EcamMessage& m : second) m.setActive(1);
    other.syncLists(second, {});
    other.clearWarnings();
    EXPECT_EQ(second[0].isCleared() + second[1].isCleared() + second[2].isCleared(), 2);
}

TEST_F(EcamPageListTest, AFullListNeverHidesAnActiveAlertForGood) {
    // 50 cautions fill the list; a warning goes first and drops the 50th caution.
    std::vector<EcamMessage> messages;
    for (int i = 0; i < 50; ++i) messages.emplace_back("CAUTION " + std::to_string(i), 2);
    messages.emplace_back("WARNING", 1);
    for (int i = 0; i < 50; ++i) messages[i].setActive(1);
    page->syncLists(messages, {});
    ASSERT_EQ(ecamListCount(page->warningList()), 50);

    messages[50].setActive(1);
    page->syncLists(messages, {});
    EXPECT_EQ(page->warningList()[0], &messages[50]);
    EXPECT_EQ(page->warningList()[49], &messages[48]);
    EXPECT_EQ(messages[49].isListed(), 0) << "the dropped caution is offered again";
    page->syncLists(messages, {});
    EXPECT_EQ(messages[49].isListed(), 0) << "no room yet: it waits, the list unchanged";
    EXPECT_EQ(page->warningList()[49], &messages[48]);

    // Once a line leaves, the dropped caution, still active, takes its place.
    messages[10].setActive(0);
    page->syncLists(messages, {});
    EXPECT_EQ(messages[49].isListed(), 1);
    EXPECT_EQ(page->warningList()[49], &messages[49]);
    EXPECT_EQ(ecamListCount(page->warningList()), 50);
}

TEST_F(EcamPageListTest, MemosFollowTheirRecordsAndKeepTheirPlaceOnALevelChange) {
    std::vector<EcamMessage> memos{{"IRS IN ALIGN 5 MIN", 3}, {"PARK BRK", 3}, {"T.O INHIBIT", 0}};
    for (EcamMessage& m : memos) m.setActive(1);
    page->syncLists({}, memos);
    EXPECT_EQ(levels(page->memoList()), (std::vector<int>{0, 3, 3}));
    memos[0].setLevel(2);   // an engine started: the alignment line turns amber
    memos[1].setCleared(1); // memos ignore CLR
    page->syncLists({}, memos);
    EXPECT_EQ(page->memoList()[1], &memos[0]);
    EXPECT_EQ(page->memoList()[2], &memos[1]);
    memos[2].setActive(0);
    page->syncLists({}, memos);
    EXPECT_EQ(page->memoList()[0], &memos[0]);
    EXPECT_EQ(ecamListCount(page->memoList()), 2);
}

// On its render thread the display's lists are what its frame draws: a sync
// that comes while a frame is drawn does not wait for it, and the lists are
// brought in step at the display's next update, before its next frame.
TEST_F(EcamPageListTest, ASyncDuringARenderThreadFrameIsTakenAtTheNextUpdate) {
    page->loadDisplayConfig("[EICAS]\r\nMultiThreading=YES\r\n");
    page->update();
    ASSERT_TRUE(page->renderThreadRunning());
    std::vector<EcamMessage> messages{{"CAUTION", 2}, {"WARNING", 1}};
    for (EcamMessage& m : messages) m.setActive(1);

    // Another thread holds the scene as a frame being drawn does.
    std::atomic<bool> held{false}, release{false};
    std::thread frame([&] {
        auto lock = page->sceneLock();
        held = true;
        for (int i = 0; i < 2000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!held) std::this_thread::sleep_for(std::chrono::microseconds(100));
    const auto start = std::chrono::steady_clock::now();
    page->syncLists(messages, {});
    const bool withoutWaiting = std::chrono::steady_clock::now() - start < std::chrono::seconds(1);
    const int listedDuringFrame = ecamListCount(page->warningList());
    release = true;
    frame.join();
    EXPECT_TRUE(withoutWaiting);
    EXPECT_EQ(listedDuringFrame, 0) << "the list a frame draws changed under it";
    EXPECT_EQ(messages[0].isListed() + messages[1].isListed(), 0);

    page->update();
    EXPECT_EQ(levels(page->warningList()), (std::vector<int>{1, 2}));
    EXPECT_EQ(messages[0].isListed() + messages[1].isListed(), 2);
    page->stopRenderThread();
}

}  // namespace
