// Whole-number fields: every value a field's type holds is read exactly, and a value it cannot
// hold is an error naming the field, never a wrapped number.
#include <gtest/gtest.h>

#include <cstdint>

#include "DataFixture.h"
#include "engine/data/ObjectFile.h"

namespace data_test {
namespace {

using engine::Json;

// Feeds one JSON field at a time through BuildTemplate into a component, then checks the number
// stored and the error logged. The key in a table row picks the member: the test builds a
// one-component object from the row, and Value reads that same member back for comparison. A
// refused number must leave the member at its starting 77, so one comparison serves accepted and
// refused rows alike. A new field kind needs a member, a FIELD line and a branch in Value, or its
// lookup falls through to the mask.
enum class Small : std::uint8_t { None, Some };

// A whole-number field of each width and signedness, each starting at a value no case writes.
class Widths : public engine::Behaviour {
public:
    int whole = 77;
    std::uint8_t byte = 77;
    std::int16_t shortNumber = 77;
    unsigned count = 77;
    long long huge = 77;
    std::uint64_t unsignedHuge = 77;
    // The enum has a fixed underlying type, so 77 is a valid value for it although no enumerator
    // has that number.
    Small small = static_cast<Small>(77);
    engine::LayerMask mask{77};
};

// The JSON keys and the expected messages spell these names, as in "Widths.byte", so renaming the
// class or a member means changing the table and Value with it.
ENGINE_CLASS(Widths, engine::Behaviour) {
    FIELD(whole);
    FIELD(byte);
    FIELD(shortNumber);
    FIELD(count);
    FIELD(huge);
    FIELD(unsignedHuge);
    FIELD(small);
    FIELD(mask);
}

struct NumberCase {
    const char* name;
    const char* fields;       // one field, as the file spells it
    long long expected;       // the field's value afterwards (77: unchanged)
    const char* error;        // part of the one error, or "" when none is expected
};

// Widens the named member to long long so that one expected column fits all widths. A name that
// matches no branch returns the mask bits.
long long Value(const Widths& w, const std::string& field) {
    if (field == "whole") return w.whole;
    if (field == "byte") return w.byte;
    if (field == "shortNumber") return w.shortNumber;
    if (field == "count") return w.count;
    if (field == "huge") return w.huge;
    // A stored value above INT64_MAX would come out negative here; the largest one in the table is
    // INT64_MAX itself, which passes unchanged.
    if (field == "unsignedHuge") return static_cast<long long>(w.unsignedHuge);
    if (field == "small") return static_cast<long long>(w.small);
    return w.mask.bits;
}

class DataNumberRange : public ResourceFolder, public testing::WithParamInterface<NumberCase> {};

TEST_P(DataNumberRange, ReadsExactlyOrRefusesNamingTheField) {
    const Json fields = Json::parse(GetParam().fields);
    // The extra pair of braces makes "components" a list holding one component object.
    Json document = {{"name", "thing"}, {"components", {{{"type", "Widths"}, {"fields", fields}}}}};
    engine::Object* o = engine::BuildTemplate(world, document, "jumper.json", "thing");
    ASSERT_NE(o, nullptr);
    const Widths* w = o->GetComponent<Widths>();
    ASSERT_NE(w, nullptr);
    // A row holds a single key, so the first key is the name of the field under test.
    EXPECT_EQ(Value(*w, fields.begin().key()), GetParam().expected);
    if (*GetParam().error) {
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u) << Errors();
        EXPECT_NE(Errors().find(GetParam().error), std::string::npos) << Errors();
    } else {
        EXPECT_EQ(Errors(), "");
    }
}

// Limits are paired with their neighbours: 2147483647 is stored, 2147483648 is refused and the
// field stays 77. A wrapped 4294967296 would show up as 0 in a 32-bit field, and a wrapped -1 as
// 255 in the byte. Float spellings count as whole numbers when they fit: 1e9 is stored, 1e10 is
// refused. 9.223372036854775808e18 is exactly 2 to the 63rd, one past the largest long long.
INSTANTIATE_TEST_SUITE_P(
    Table, DataNumberRange,
    testing::Values(
        NumberCase{"IntLargest", R"({"whole": 2147483647})", 2147483647, ""},
        NumberCase{"IntSmallest", R"({"whole": -2147483648})", -2147483648LL, ""},
        NumberCase{"IntAsWholeFloat", R"({"whole": 1e9})", 1000000000, ""},
        NumberCase{"IntTwoToThe32", R"({"whole": 4294967296})", 77,
                   "jumper.json: thing: Widths.whole: 4294967296 is out of range (-2147483648 to 2147483647)"},
        NumberCase{"IntOnePastLargest", R"({"whole": 2147483648})", 77, "Widths.whole: 2147483648 is out of range"},
        NumberCase{"IntOneBelowSmallest", R"({"whole": -2147483649})", 77, "Widths.whole: -2147483649 is out of range"},
        NumberCase{"IntTenBillionAsFloat", R"({"whole": 1e10})", 77, "Widths.whole: 10000000000.0 is out of range"},
        NumberCase{"IntBeyondLongLong", R"({"whole": 1e300})", 77, "Widths.whole: 1e+300 is out of range"},
        NumberCase{"IntBeyondUnsignedLongLong", R"({"whole": 18446744073709551615})", 77, "Widths.whole: 18446744073709551615 is out of range"},
        NumberCase{"ByteLargest", R"({"byte": 255})", 255, ""},
        NumberCase{"ByteTooLarge", R"({"byte": 256})", 77, "Widths.byte: 256 is out of range (0 to 255)"},
        NumberCase{"ByteNegative", R"({"byte": -1})", 77, "Widths.byte: -1 is out of range (0 to 255)"},
        NumberCase{"ShortTooSmall", R"({"shortNumber": -32769})", 77, "Widths.shortNumber: -32769 is out of range (-32768 to 32767)"},
        NumberCase{"UnsignedNegative", R"({"count": -1})", 77, "Widths.count: -1 is out of range (0 to 4294967295)"},
        NumberCase{"UnsignedLargest", R"({"count": 4294967295})", 4294967295LL, ""},
        NumberCase{"LongLongSmallest", R"({"huge": -9223372036854775808})", INT64_MIN, ""},
        NumberCase{"LongLongPastLargest", R"({"huge": 9223372036854775808})", 77, "Widths.huge: 9223372036854775808 is out of range"},
        NumberCase{"LongLongTwoToThe63AsFloat", R"({"huge": 9.223372036854775808e18})", 77, "Widths.huge: 9.223372036854776e+18 is out of range"},
        NumberCase{"UnsignedLongLongLargestItCanTake", R"({"unsignedHuge": 9223372036854775807})", INT64_MAX, ""},
        NumberCase{"EnumByNumber", R"({"small": 1})", 1, ""},
        NumberCase{"EnumNumberTooLarge", R"({"small": 256})", 77, "Widths.small: 256 is out of range (0 to 255)"},
        NumberCase{"MaskLargest", R"({"mask": 4294967295})", 4294967295LL, ""},
        NumberCase{"MaskTooLarge", R"({"mask": 4294967296})", 77, "Widths.mask: 4294967296 is out of range (0 to 4294967295)"},
        NumberCase{"MaskNegative", R"({"mask": -1})", 77, "Widths.mask: -1 is out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace data_test
