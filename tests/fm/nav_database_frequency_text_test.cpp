// The frequency texts of the database's rows come from the shared helpers.
#include <gtest/gtest.h>

#include <string>

#include "fm/nav_database.h"
#include "frame/base/display_text.h"
#include "frame/base/frequency_text.h"
#include "test_nav_database_folder.h"

namespace {

// The database's rows give the same texts as the shared helpers, short values
// and lower-case channel letters included.
TEST(NavDatabaseFrequencyText, RowsUseTheSharedHelpers) {
    TestNavDatabaseFolder folder;
    folder.open(R"sql(
INSERT INTO Navaids VALUES (1, 1, 'SHT', 'SHORT', 848, NULL, 50.0, 8.0, 0);
INSERT INTO Navaids VALUES (2, 3, 'LOW', 'LOWER CASE', NULL, '070y', 50.0, 8.0, 0);
INSERT INTO Navaids VALUES (3, 3, 'TAC', 'TACAN', NULL, '110X', 50.0, 8.0, 0);
INSERT INTO Navaids VALUES (4, 9, 'NON', 'NEITHER', NULL, NULL, 50.0, 8.0, 0);
)sql");
    struct Case {
        int id;
        std::u16string expected;
    } cases[] = {
        {1, bcdFrequencyText(848)},
        {2, dmeChannelToFrequencyText(u"070y")},
        {3, u"116.300"},
        {4, u"---.---"},
    };
    for (const auto& c : cases) {
        platform::db::Recordset row = folder.database()->queryNavaidById(c.id);
        ASSERT_FALSE(row.isEof());
        EXPECT_EQ(toWideDisplayText(NavDatabase::frequencyTextOfRow(row)), c.expected) << c.id;
    }
}

}  // namespace
