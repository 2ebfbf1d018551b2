// Copying into a caller's fixed buffer: cut to fit, always terminated, nothing
// written past the buffer.
#include "platform/crt/bounded_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using platform::crt::copyTerminated;

TEST(BoundedCopy, CutsToTheBufferAndTerminates) {
    struct Case {
        std::string_view text;
        std::size_t size;
        std::string_view copied;
    };
    for (Case c : {Case{"ABC", 8, "ABC"}, Case{"ABC", 4, "ABC"}, Case{"ABCD", 4, "ABC"}, Case{"ABC", 1, ""},
                   Case{"", 5, ""}}) {
        // A guard byte after the buffer shows any write past its end.
        std::string storage(c.size + 1, '#');
        const std::size_t n = copyTerminated(c.text, storage.data(), c.size);
        EXPECT_EQ(n, c.copied.size()) << c.text << " into " << c.size;
        EXPECT_EQ(std::string_view(storage.data()), c.copied) << c.text << " into " << c.size;
        EXPECT_EQ(storage[c.size], '#') << c.text << " into " << c.size;
    }
}

}  // namespace
