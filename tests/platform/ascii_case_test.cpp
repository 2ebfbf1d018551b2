// Case-blind comparison of single-byte names: only A-Z fold.
#include "platform/crt/ascii_case.h"

#include <gtest/gtest.h>

namespace {

using platform::crt::equalsNoCase;

TEST(AsciiCase, OnlyAsciiLettersFoldAndLengthsMustMatch) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // The pairs '[' and '{', '@' and '`', and 0xC4 and 0xE4 differ only in bit 0x20, just as 'A'
    // and 'a' do, so a fold that merely sets that bit would wrongly match them.
    for (Case c : {Case{"GLOBAL.DLL", "global.dll", true}, Case{"Prefs.cfg", "PREFS.CFG", true}, Case{"", "", true},
                   Case{"abc", "abcd", false}, Case{"[", "{", false}, Case{"@", "`", false},
                   Case{"\xC4", "\xE4", false}, Case{"a1_", "A1_", true}}) {
        EXPECT_EQ(equalsNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

}  // namespace
