// A key given twice in one JSON object is reported naming the file and where it is; the file
// still loads, with the last value, as before.
#include <gtest/gtest.h>

#include "engine/data/ObjectFile.h"
#include "support/LogCapture.h"

namespace {

// Parses small JSON texts and checks the captured log for a single warning that gives the file and
// the place of a repeated key, or for no entry where each key is unique within its object. The
// capture is created before the parse so that it sees the warning, and a separate test checks
// which value survives.
struct DuplicateCase {
    const char* name;
    const char* text;
    const char* warning;  // part of the one warning; "" when none is expected
};

class DataDuplicateKeys : public testing::TestWithParam<DuplicateCase> {};

TEST_P(DataDuplicateKeys, AreReportedWithWhereTheyAre) {
    testing_support::LogCapture log;
    const auto document = engine::ParseJson(GetParam().text, "Enemies/Slug.json");
    ASSERT_TRUE(document.has_value());
    if (!*GetParam().warning) {
        // GoogleTest evaluates the streamed message only when the check fails, so entries[0] is
        // not read from an empty list.
        EXPECT_TRUE(log.entries.empty()) << log.entries[0].message;
        return;
    }
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.entries[0].message.find(std::string("Enemies/Slug.json: ") + GetParam().warning), std::string::npos)
        << log.entries[0].message;
}

// Places are written as paths with list positions from 0, so the second component is
// /components/1. In AfterNestedLists the inner lists come first, and counting their items as well
// would give a wrong position.
INSTANTIATE_TEST_SUITE_P(
    Table, DataDuplicateKeys,
    testing::Values(
        DuplicateCase{"None", R"({"name": "a", "components": [{"type": "A"}, {"type": "A"}]})", ""},
        DuplicateCase{"SameKeyInSiblingObjects", R"({"children": [{"name": "a"}, {"name": "b"}]})", ""},
        DuplicateCase{"TopLevel", R"({"name": "a", "name": "b"})", "the top object has the key \"name\" twice"},
        DuplicateCase{"InAComponentsFields",
                      R"({"components": [{"type": "A"}, {"type": "B", "fields": {"speed": 1, "speed": 2}}]})",
                      "the object at /components/1/fields has the key \"speed\" twice"},
        DuplicateCase{"AfterNestedLists", R"({"objects": [[1, [2, 3]], {"x": [], "x": 1}]})",
                      "the object at /objects/1 has the key \"x\" twice"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataDuplicateKeysValue, TheLastValueIsKept) {
    testing_support::LogCapture log;
    const auto document = engine::ParseJson(R"({"speed": 1, "speed": 2})", "a.json");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ((*document)["speed"], 2);
}

}  // namespace
